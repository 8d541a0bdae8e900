// The Huffman library: IHuffman over the Huffman codec. Each call builds its
// own code tree, so objects may be used from several threads.
#include "IHuffman.h"
#include "codec_component.h"
#include "huffman_codec.h"

using HuffmanComponent = KCodecComponent<IHuffman, IID_IHuffman, KHUFFMAN_OK, HuffmanCodec>;

K_EXPORT IKUnknown* CreateInstance(void*)
{
    return KCreateComponent<HuffmanComponent>();
}
