// The simulator's document: one compiled UI package, the bytes of a .lay
// file. The document owns the package; the onboard software reads it in place
// once a view has handed it over, and the simulator core keeps the package
// it handed over alive until the next one replaces it, so the document may
// drop or replace its own at any time.
//
// The document needs no windows: the Qt application and the headless driver
// both build on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "quarlo/simcls.h"

class CQuarloView;

// Signature of the layout compiler's export: a new malloc block (or null)
// and its size. The caller frees the block with free().
extern "C" {
using CompileDefaultPackageT = void (*)(std::uint8_t** o_ppBuffer, std::uint32_t* o_pSize);
}

class CQuarloDoc {
public:
    static constexpr const char* PLAXEN_LIBRARY = "libplaxen.so";
    static constexpr const char* COMPILE_DEFAULT_PACKAGE = "CompileDefaultPackage";
    static constexpr int STOP_TIMEOUT_MS = 3000;

    using PackageT = CSimulatorCore::PackageT;

    // The layout compiler is looked up by this name when a default package
    // is wanted (next to the program first).
    explicit CQuarloDoc(std::string i_plaxenLibrary = PLAXEN_LIBRARY);
    ~CQuarloDoc();
    CQuarloDoc(const CQuarloDoc&) = delete;
    CQuarloDoc& operator=(const CQuarloDoc&) = delete;

    // The held package; null and 0 without one.
    void getBuffer(const std::uint8_t*& o_pBuffer, std::uint32_t& o_size) const;
    const PackageT& getPackage() const { return m_package; }
    bool hasPackage() const { return m_package != nullptr; }
    // Drops the held package and keeps a copy of the bytes, if any are given.
    void setBuffer(const std::uint8_t* i_pBytes, std::uint32_t i_size);

    // Replaces the package by the layout compiler's default package. When
    // the library cannot be loaded the document keeps what it held.
    void loadDefaultPackage();

    // Halts the onboard software and falls back to the default package:
    // runs before every new document and every file that is read.
    void deleteContents();
    bool onNewDocument();
    // Clears the contents and reads the file. False when the file cannot be
    // opened; the document is then left as it was, and the onboard software
    // runs on. A file that is not a whole package opens as the default
    // package, but untitled (wasFileRejected), so that saving asks for a
    // name rather than overwriting the file with the default package.
    bool onOpenDocument(const std::filesystem::path& i_path);
    // The last file opened was not a package and the default package took
    // its place.
    bool wasFileRejected() const { return m_bFileRejected; }
    // False when the file cannot be written whole.
    bool onSaveDocument(const std::filesystem::path& i_path);

    // A .lay file is the package bytes and nothing else; without a package
    // nothing is written.
    bool serializeStore(std::ostream& o_stream) const;
    // Keeps the bytes when they are a package; anything else (a short read,
    // a text file) becomes the default package and gives false.
    bool serializeLoad(const std::vector<std::uint8_t>& i_bytes, bool i_bComplete);

    bool isModified() const { return m_bModified; }
    void setModifiedFlag(bool i_bModified = true) { m_bModified = i_bModified; }
    const std::filesystem::path& getPathName() const { return m_pathName; }
    void setPathName(const std::filesystem::path& i_path) { m_pathName = i_path; }
    // "Untitled" or the file name.
    std::string getTitle() const;

    // The views show the document; they register themselves.
    void addView(CQuarloView* i_pView);
    void removeView(CQuarloView* i_pView);
    CQuarloView* getFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    const std::vector<CQuarloView*>& getViews() const { return m_views; }
    // Redraws every view.
    void updateAllViews();

private:
    std::string m_plaxenLibrary;
    PackageT m_package;
    bool m_bModified = false;
    bool m_bFileRejected = false;
    std::filesystem::path m_pathName;
    std::vector<CQuarloView*> m_views;
};
