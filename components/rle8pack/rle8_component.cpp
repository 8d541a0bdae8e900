// The rle8pack library: IRLE8 over the RLE8 codec.
#include "IRLE8.h"
#include "codec_component.h"
#include "rle8_codec.h"

using Rle8Component = KCodecComponent<IRLE8, IID_IRLE8, KRLE8_OK, Rle8Codec>;

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<Rle8Component>();
}
