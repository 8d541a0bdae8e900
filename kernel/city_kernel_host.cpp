/*
 * Connects the city model to the running program's services. Each file operation builds a
 * CityFile, which creates the file component, takes a free slot, opens it and, when it leaves
 * scope, closes the slot and releases the component. The reads size their buffer from the
 * operating-system size of the slot's handle and then read everything in one call. Message boxes
 * go through the kernel's message-box function and main window. Random numbers come from
 * gameRandom, and key states come from the kernel's input component.
 */
#include "kernel/city_kernel_host.h"

#include "IKDirectInput.h"
#include "IKFile32.h"
#include "InterfaceIds.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "simulation/game_random.h"
#include "win32/files.h"
#include "win32/messagebox.h"

namespace {

// One slot of the file component, closed and released on every way out.
class CityFile
{
public:
    // m_pFile is null when the component cannot be made; m_bOpen then stays false, so isOpen
    // reports failure and the destructor touches nothing.
    CityFile(std::uint16_t nMode, const char* pszPath) : m_pFile(createComponent<IKFile32>(IID_IKFile32))
    {
        if (m_pFile) {
            m_nSlot = m_pFile->FindFreeSlot();
            // Open is tried only when a slot was free, because && stops at the first false test.
            m_bOpen = m_nSlot != KFILE32_NO_SLOT && m_pFile->Open(nMode, pszPath, m_nSlot) == K_OK;
        }
    }
    // Close runs only for a slot that was opened, while Release runs whenever the component
    // exists, matching the one reference createComponent returned.
    ~CityFile()
    {
        if (m_bOpen) {
            m_pFile->Close(m_nSlot);
        }
        if (m_pFile) {
            m_pFile->Release();
        }
    }
    // A copy would close the slot and release the component a second time.
    CityFile(const CityFile&) = delete;
    CityFile& operator=(const CityFile&) = delete;

    bool isOpen() const { return m_bOpen; }
    IKFile32* file() const { return m_pFile; }
    std::uint16_t slot() const { return m_nSlot; }

private:
    IKFile32* m_pFile;
    std::uint16_t m_nSlot = KFILE32_NO_SLOT;
    bool m_bOpen = false;
};

} // namespace

bool CityKernelHost::readFile(const char* pszPath, std::vector<std::uint8_t>& bytes)
{
    CityFile file(FILEMODE_READ, pszPath);
    if (!file.isOpen()) {
        return false;
    }
    // INVALID_FILE_SIZE is the failure value of GetFileSize; the high part is not asked for.
    const DWORD nSize = GetFileSize(file.file()->GetHandle(file.slot()), nullptr);
    if (nSize == INVALID_FILE_SIZE) {
        return false;
    }
    bytes.resize(nSize);
    // An empty file gives true and an empty vector without calling Read.
    return nSize == 0 || file.file()->Read(file.slot(), bytes.data(), nSize) == K_OK;
}

bool CityKernelHost::readFileBuffer(const char* pszPath, CityFileBuffer& file)
{
    CityFile opened(FILEMODE_READ, pszPath);
    if (!opened.isOpen()) {
        return false;
    }
    const DWORD nSize = GetFileSize(opened.file()->GetHandle(opened.slot()), nullptr);
    // A failed allocate gives false with the file still closed and released by the CityFile
    // destructor.
    if (nSize == INVALID_FILE_SIZE || !file.allocate(nSize)) {
        return false;
    }
    return nSize == 0 || opened.file()->Read(opened.slot(), file.m_pBytes.get(), nSize) == K_OK;
}

bool CityKernelHost::writeFile(const char* pszPath, const std::vector<std::uint8_t>& bytes)
{
    CityFile file(FILEMODE_WRITE, pszPath);
    // After a successful open, an empty vector gives true without a Write call; the size is
    // narrowed to 32 bits for Write.
    return file.isOpen() &&
           (bytes.empty() ||
            file.file()->Write(file.slot(), bytes.data(), static_cast<std::uint32_t>(bytes.size())) == K_OK);
}

bool CityKernelHost::fileExists(const char* pszPath)
{
    // The temporary is closed and released at the end of this statement, so the test leaves no
    // slot held.
    return CityFile(FILEMODE_TEST, pszPath).isOpen();
}

void CityKernelHost::deleteFile(const char* pszPath)
{
    // Read-only attributes do not stop a delete on this platform.
    DeleteFileA(pszPath);
}

// Damaged files go to the platform log together with the reason.
void CityKernelHost::noteDamagedFile(const char* pszPath, const char* pszWhy)
{
    platformLogDamagedFile(pszPath, pszWhy);
}

void CityKernelHost::showMessage(const char* pszText, const char* pszCaption)
{
    // Uses the kernel's replaceable message-box function, owned by the main window, with an OK
    // button only.
    m_kernel.m_messageBox(m_kernel.m_hWnd, pszText, pszCaption, MB_OK);
}

std::int32_t CityKernelHost::nextRandom()
{
    return gameRandom();
}

bool CityKernelHost::isKeyDown(std::uint32_t nCode)
{
    // False without an input component or for codes above 0xFF, so the cast never cuts a code:
    // 0x11 is asked for, 0x100 gives false.
    return m_kernel.m_pInput && nCode <= 0xFF && m_kernel.m_pInput->IsKeyDown(static_cast<std::uint8_t>(nCode)) != 0;
}
