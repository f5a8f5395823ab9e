#include "quarlo/quarlodoc.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

#include "lib_mmi/package.h"
#include "plat/debug.h"
#include "plat/dynlib.h"
#include "quarlo/quarloview.h"

namespace {

// The compiler's block is freed with free() whatever happens to it here.
struct FreeDeleter {
    void operator()(std::uint8_t* i_p) const { std::free(i_p); }
};

// A package that the MMI's reader accepts, not just its magic: a damaged
// file is better replaced by the default package than shown as nothing.
bool isWholePackage(const std::vector<std::uint8_t>& i_bytes)
{
    if (i_bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(i_bytes.size());
    if (length < PackageC::getPackageHeaderSize() || !PackageC::isPackage(i_bytes.data(), length)) {
        return false;
    }
    PackageC package;
    return package.attach(i_bytes.data(), length) == 0;
}

} // namespace

CQuarloDoc::CQuarloDoc(std::string i_plaxenLibrary) : m_plaxenLibrary(std::move(i_plaxenLibrary)) {}

CQuarloDoc::~CQuarloDoc()
{
    // A view that outlives its document must not call back into it.
    for (CQuarloView* pView : m_views) {
        pView->onDocumentGone(this);
    }
}

void CQuarloDoc::getBuffer(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size) const
{
    o_pBuffer = m_package ? m_package->data() : nullptr;
    o_size = m_package ? static_cast<std::uint32_t>(m_package->size()) : 0;
}

void CQuarloDoc::setBuffer(const std::uint8_t* i_pBytes, std::uint32_t i_size)
{
    m_package.reset();
    if (i_pBytes != nullptr && i_size > 0) {
        m_package = std::make_shared<const std::vector<std::uint8_t>>(i_pBytes, i_pBytes + i_size);
    }
}

void CQuarloDoc::loadDefaultPackage()
{
    std::unique_ptr<plat::DynamicLibrary> library = plat::DynamicLibrary::open(m_plaxenLibrary);
    if (library == nullptr) {
        return;
    }
    auto compile = reinterpret_cast<CompileDefaultPackageT>(library->symbol(COMPILE_DEFAULT_PACKAGE));
    if (!QUARLO_ASSERT(compile != nullptr)) {
        return;
    }
    std::uint8_t* pBuffer = nullptr;
    std::uint32_t size = 0;
    compile(&pBuffer, &size);
    const std::unique_ptr<std::uint8_t, FreeDeleter> buffer(pBuffer);
    setBuffer(buffer.get(), buffer != nullptr ? size : 0);
    QUARLO_ASSERT(library->close());
}

void CQuarloDoc::deleteContents()
{
    CSimulatorCore* pCore = CSimulatorCore::getInstance();
    if (pCore != nullptr && pCore->stop(STOP_TIMEOUT_MS) != 0) {
        // The core keeps the package it handed over for as long as its
        // worker may read it, so the document may still replace its own.
        plat::debugOut("the onboard software did not stop; the package it reads stays until it does\n");
    }
    loadDefaultPackage();
}

bool CQuarloDoc::onNewDocument()
{
    deleteContents();
    m_pathName.clear();
    m_bModified = false;
    m_bFileRejected = false;
    return true;
}

bool CQuarloDoc::onOpenDocument(const std::filesystem::path& i_path)
{
    // A file that does not open changes nothing: clearing first would stop
    // the instrument and drop its package for a file that never came.
    std::ifstream file(i_path, std::ios::binary);
    std::error_code error;
    if (!file.is_open() || std::filesystem::is_directory(i_path, error)) {
        plat::debugPrintf("cannot open %s\n", i_path.string().c_str());
        return false;
    }
    deleteContents();
    // The name of an earlier file must not stay: saving would write this
    // document over it.
    m_pathName.clear();
    m_bModified = false;
    m_bFileRejected = false;
    const std::uintmax_t fileSize = std::filesystem::file_size(i_path, error);
    std::vector<std::uint8_t> bytes;
    bool bComplete = false;
    if (!error && fileSize <= std::numeric_limits<std::uint32_t>::max()) {
        bytes.resize(static_cast<std::size_t>(fileSize));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bComplete = static_cast<std::uintmax_t>(file.gcount()) == fileSize;
    }
    if (serializeLoad(bytes, bComplete)) {
        m_pathName = i_path;
    } else {
        m_bFileRejected = true;
    }
    return true;
}

bool CQuarloDoc::onSaveDocument(const std::filesystem::path& i_path)
{
    std::ofstream file(i_path, std::ios::binary | std::ios::trunc);
    if (!file.is_open() || !serializeStore(file)) {
        return false;
    }
    file.close();
    if (file.fail()) {
        return false;
    }
    m_pathName = i_path;
    m_bModified = false;
    return true;
}

bool CQuarloDoc::serializeStore(std::ostream& o_stream) const
{
    if (m_package != nullptr) {
        o_stream.write(reinterpret_cast<const char*>(m_package->data()), static_cast<std::streamsize>(m_package->size()));
    }
    return !o_stream.fail();
}

bool CQuarloDoc::serializeLoad(const std::vector<std::uint8_t>& i_bytes, bool i_bComplete)
{
    m_package.reset();
    if (i_bComplete && isWholePackage(i_bytes)) {
        m_package = std::make_shared<const std::vector<std::uint8_t>>(i_bytes);
        return true;
    }
    plat::debugOut("the file is not a UI package; the default package takes its place\n");
    loadDefaultPackage();
    return false;
}

std::string CQuarloDoc::getTitle() const
{
    return m_pathName.empty() ? std::string("Untitled") : m_pathName.filename().string();
}

void CQuarloDoc::addView(CQuarloView* i_pView)
{
    if (i_pView != nullptr && std::find(m_views.begin(), m_views.end(), i_pView) == m_views.end()) {
        m_views.push_back(i_pView);
    }
}

void CQuarloDoc::removeView(CQuarloView* i_pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), i_pView), m_views.end());
}

void CQuarloDoc::updateAllViews()
{
    for (CQuarloView* pView : m_views) {
        pView->redraw();
    }
}
