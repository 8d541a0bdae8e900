/*
 * Makes the four codecs through the loader in the constructor and maps an entry's codec byte to
 * one of them, giving null for an unknown byte. The destructor releases each codec and tells the
 * loader when a release brings its count to zero.
 */
#include "codec_set.h"

#include "IDBAccess.h"
#include "loader_client.h"

namespace {

IKCodec* makeCodec(std::uint32_t nId)
{
    return static_cast<IKCodec*>(makeThroughLoader(nId, nullptr));
}

// The loader hears of a codec's last release.
void releaseCodec(IKCodec*& pCodec, std::uint32_t nId)
{
    if (pCodec != nullptr && pCodec->Release() == 0) {
        releaseThroughLoader(nId);
    }
    // The pointer is nulled in every case, so a second release does not touch the codec again.
    pCodec = nullptr;
}

} // namespace

CodecSet::CodecSet()
    : m_pHuffman(makeCodec(IID_IHuffman)), m_pRle(makeCodec(IID_IRLE)), m_pRle4(makeCodec(IID_IRLE4)),
      m_pRle8(makeCodec(IID_IRLE8))
{
}

CodecSet::~CodecSet()
{
    releaseCodec(m_pHuffman, IID_IHuffman);
    releaseCodec(m_pRle, IID_IRLE);
    releaseCodec(m_pRle4, IID_IRLE4);
    releaseCodec(m_pRle8, IID_IRLE8);
}

IKCodec* CodecSet::forCodecByte(std::uint8_t nCodec) const
{
    switch (nCodec) {
    case ENTRYCODEC_RLE: return m_pRle;
    case ENTRYCODEC_RLE4: return m_pRle4;
    case ENTRYCODEC_RLE8: return m_pRle8;
    case ENTRYCODEC_HUFFMAN: return m_pHuffman;
    default: return nullptr;
    }
}
