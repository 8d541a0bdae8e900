// The RLE library: IRLE over the plain run-length codec.
#include "IRLE.h"
#include "codec_component.h"
#include "plain_rle_codec.h"

using PlainRleComponent = KCodecComponent<IRLE, IID_IRLE, KRLE_OK, PlainRleCodec>;

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<PlainRleComponent>();
}
