// The Rle4 library: IRLE4 over the RLE4 codec.
#include "IRLE4.h"
#include "codec_component.h"
#include "rle4_codec.h"

using Rle4Component = KCodecComponent<IRLE4, IID_IRLE4, KRLE4_OK, Rle4Codec>;

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<Rle4Component>();
}
