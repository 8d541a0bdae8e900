#include "kernel/system_settings.h"

#include <algorithm>

#include "IKDirectInput.h"
#include "IKFile32.h"
#include "kernel/component_factory.h"
#include "kernel/game_kernel.h"
#include "IKMixer.h"
#include "platform/log.h"
#include "win32/files.h"

namespace {

// The new file is written here first and then renamed over the old one.
constexpr const char* SETTINGS_NEW_FILE = "Data\\System.setting.new";

// The file component, or null after the message box callers rely on.
IKFile32* openFileComponent(GameKernel& kernel)
{
    IKFile32* pFile = createComponent<IKFile32>(IID_IKFile32);
    if (pFile == nullptr) {
        kernel.m_messageBox(nullptr, "QueryInterface error", "KoraFile32.dll", MB_OK);
    }
    return pFile;
}

// One slot of the file component, closed and released on every way out.
class SettingsFile
{
public:
    SettingsFile(IKFile32* pFile, std::uint16_t nMode, const char* pszPath) : m_pFile(pFile)
    {
        m_nSlot = m_pFile->FindFreeSlot();
        if (m_nSlot != KFILE32_NO_SLOT && m_pFile->Open(nMode, pszPath, m_nSlot) == K_OK) {
            m_bOpen = true;
        }
    }
    ~SettingsFile()
    {
        close();
        m_pFile->Release();
    }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    bool isOpen() const { return m_bOpen; }
    bool write(const void* pData, std::uint32_t nLength)
    {
        return m_bOpen && m_pFile->Write(m_nSlot, pData, nLength) == K_OK;
    }
    bool read(void* pBuffer, std::uint32_t nLength)
    {
        return m_bOpen && m_pFile->Read(m_nSlot, pBuffer, nLength) == K_OK;
    }
    // False when the data could not be flushed to the file.
    bool close()
    {
        if (!m_bOpen) {
            return false;
        }
        m_bOpen = false;
        return m_pFile->Close(m_nSlot) != FALSE;
    }

private:
    IKFile32* m_pFile;
    std::uint16_t m_nSlot = KFILE32_NO_SLOT;
    bool m_bOpen = false;
};

// Values the game itself never stores are brought into range, with a log
// line: a damaged file must not stall the running game, set a volume the
// mixer cannot take or a mouse speed the options' slider cannot show.
std::int32_t clampSetting(const char* pszName, std::int32_t nValue, std::int32_t nLowest, std::int32_t nHighest)
{
    const std::int32_t nClamped = std::clamp(nValue, nLowest, nHighest);
    if (nClamped != nValue) {
        platformLog("%s: %s %d is out of range; %d is used", SETTINGS_FILE, pszName, nValue, nClamped);
    }
    return nClamped;
}

std::int32_t clampPercent(const char* pszName, std::int32_t nValue)
{
    return clampSetting(pszName, nValue, 0, 100);
}

}  // namespace

SystemSettings::SystemSettings(GameKernel* pKernel) : m_pKernel(pKernel) {}

std::int32_t SystemSettings::getMixerVolume()
{
    return m_pKernel->m_pMixer != nullptr ? m_pKernel->m_pMixer->GetVolume() : 100;
}

void SystemSettings::setMixerVolume(std::int32_t nVolume)
{
    if (m_pKernel->m_pMixer != nullptr) {
        m_pKernel->m_pMixer->SetVolume(nVolume);
    }
}

bool SystemSettings::save()
{
    IKFile32* pComponent = openFileComponent(*m_pKernel);
    if (pComponent == nullptr) {
        return false;
    }
    bool bWritten;
    {
        SettingsFile file(pComponent, FILEMODE_WRITE, SETTINGS_NEW_FILE);
        const std::int32_t nVolume = getMixerVolume();
        bWritten = file.write(&m_nGameSpeed, 4) && file.write(&m_nInputSpeed, 4) &&
                   file.write(&nVolume, 4);
        for (std::uint32_t i = 0; bWritten && i < OPT_COUNT; ++i) {
            bWritten = file.write(&m_bOption[i], 1);
        }
        bWritten = file.close() && bWritten;
    }
    if (bWritten && MoveFileExA(SETTINGS_NEW_FILE, SETTINGS_FILE, MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    DeleteFileA(SETTINGS_NEW_FILE);
    platformLog("could not write %s\n", SETTINGS_FILE);
    m_pKernel->m_messageBox(m_pKernel->m_hWnd, "Could not save the settings (Data\\System.setting).",
                            "ERROR", MB_OK);
    return false;
}

bool SystemSettings::load()
{
    IKFile32* pComponent = openFileComponent(*m_pKernel);
    if (pComponent == nullptr) {
        return false;
    }
    SettingsFile file(pComponent, FILEMODE_READ, SETTINGS_FILE);
    if (!file.isOpen()) {
        return false;
    }
    // Field by field, as a short file keeps the fields it lacks.
    const auto shortFile = [] {
        platformLog("%s is shorter than %u bytes; the missing settings keep their values\n",
                    SETTINGS_FILE, SETTINGS_FILE_SIZE);
        return false;
    };
    std::int32_t nValue = 0;
    if (!file.read(&nValue, 4)) {
        return shortFile();
    }
    m_nGameSpeed = clampPercent("game speed", nValue);
    if (!file.read(&nValue, 4)) {
        return shortFile();
    }
    m_nInputSpeed = clampSetting("input speed", nValue, INPUT_SPEED_LOWEST, INPUT_SPEED_HIGHEST);
    if (m_pKernel->m_pInput != nullptr) {
        m_pKernel->m_pInput->SetSensitivity(static_cast<std::uint8_t>(m_nInputSpeed));
    }
    if (!file.read(&nValue, 4)) {
        return shortFile();
    }
    setMixerVolume(clampSetting("volume", nValue, 0, MIXER_VOLUME_MAX));
    for (std::uint8_t& bOption : m_bOption) {
        std::uint8_t bRead = 0;
        if (!file.read(&bRead, 1)) {
            return shortFile();
        }
        bOption = bRead != 0 ? 1 : 0;
    }
    return true;
}
