#include "quarlo/headless/headless.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "lib_mmi/editori.h"
#include "plat/debug.h"
#include "quarlo/bmmsimul.h"
#include "quarlo/headless/serialecho.h"
#include "quarlo/measevent.h"
#include "quarlo/splsimul.h"

namespace {

std::string_view trimmed(std::string_view i_text)
{
    const std::size_t first = i_text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = i_text.find_last_not_of(" \t\r\n");
    return i_text.substr(first, last - first + 1);
}

// Words of a command; a '#' that begins a word starts a comment.
std::vector<std::string> words(std::string_view i_text)
{
    std::vector<std::string> result;
    std::istringstream stream{std::string(i_text)};
    std::string word;
    while (stream >> word) {
        if (word.front() == '#') {
            break;
        }
        result.push_back(word);
    }
    return result;
}

template <class T>
bool parseNumber(const std::string& i_text, T& o_value)
{
    const char* pEnd = i_text.data() + i_text.size();
    const auto [ptr, error] = std::from_chars(i_text.data(), pEnd, o_value);
    return error == std::errc() && ptr == pEnd && !i_text.empty();
}

// A plain decimal number with an optional sign and exponent, and finite:
// "nan", "inf" or "+-5" in a script would hand the onboard software a value
// no instrument ever measures.
bool parseDouble(const std::string& i_text, double& o_value)
{
    std::size_t n = 0;
    const auto digits = [&] {
        const std::size_t first = n;
        while (n < i_text.size() && i_text[n] >= '0' && i_text[n] <= '9') {
            ++n;
        }
        return n - first;
    };
    if (n < i_text.size() && (i_text[n] == '+' || i_text[n] == '-')) {
        ++n;
    }
    // from_chars does not take a leading '+'.
    const std::size_t numberStart = i_text.compare(0, 1, "+") == 0 ? 1 : 0;
    std::size_t mantissa = digits();
    if (n < i_text.size() && i_text[n] == '.') {
        ++n;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (n < i_text.size() && (i_text[n] == 'e' || i_text[n] == 'E')) {
        ++n;
        if (n < i_text.size() && (i_text[n] == '+' || i_text[n] == '-')) {
            ++n;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return n == i_text.size() && parseNumber(i_text.substr(numberStart), o_value) && std::isfinite(o_value);
}

// Whether a script line is text: printable ASCII, tabs and UTF-8 (comments
// and serial texts may carry it). A binary file given as a script fails here
// rather than as a run of puzzling unknown commands. The end byte 0x1A is
// text too: serial peers send it alone on a line to end a transfer.
bool isText(std::string_view i_line)
{
    if (!i_line.empty() && i_line.back() == '\r') {
        i_line.remove_suffix(1);
    }
    for (std::size_t n = 0; n < i_line.size(); ++n) {
        const auto byte = static_cast<unsigned char>(i_line[n]);
        if (byte == '\t' || byte == 0x1A || (byte >= 0x20 && byte < 0x7F)) {
            continue;
        }
        const std::size_t follow = byte >= 0xC2 && byte <= 0xDF ? 1 : byte >= 0xE0 && byte <= 0xEF ? 2
                                 : byte >= 0xF0 && byte <= 0xF4 ? 3 : 0;
        if (follow == 0 || n + follow >= i_line.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(i_line[n + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        n += follow;
    }
    return true;
}

// The line with every byte that is not printable ASCII as \xNN, cut short
// after a screenful.
std::string escaped(std::string_view i_line)
{
    constexpr std::size_t SHOWN = 64;
    std::string text = serialecho::escapeBytes(i_line.substr(0, SHOWN), false);
    if (i_line.size() > SHOWN) {
        text += "... (" + std::to_string(i_line.size()) + " bytes)";
    }
    return text;
}

bool parseFlag(const std::string& i_text, bool& o_flag)
{
    if (i_text == "1" || i_text == "true" || i_text == "yes") {
        o_flag = true;
        return true;
    }
    if (i_text == "0" || i_text == "false" || i_text == "no") {
        o_flag = false;
        return true;
    }
    return false;
}

std::string formatDouble(double i_value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", i_value);
    return text;
}

std::string withRc(std::string i_line, RcT i_rc)
{
    if (i_rc != RC_OK) {
        i_line += " (rc " + std::to_string(i_rc) + ")";
    }
    return i_line;
}

} // namespace

CHeadlessDriver::CHeadlessDriver(std::ostream& o_out, std::ostream& o_err, std::string i_plaxenLibrary)
    : m_out(o_out), m_err(o_err), m_pCore(CSimulatorCore::getInstance()), m_doc(std::move(i_plaxenLibrary))
{
    m_pCore->setClock(&m_clock);
    // Whatever an expiry set off is finished before the next one fires.
    m_clock.setSettleHook([this] { m_pCore->waitUntilIdle(); });
    CQuarloView::WindowT* pWindow = this;
    m_pView = std::make_unique<CQuarloView>(&m_doc, pWindow);
    m_doc.onNewDocument();
    m_pView->onInitialUpdate();
}

CHeadlessDriver::~CHeadlessDriver()
{
    windDown();
    m_pView.reset();
    m_clock.setSettleHook(nullptr);
    m_pCore->setClock(nullptr);
    m_out.flush();
}

int CHeadlessDriver::runScript(std::istream& i_script)
{
    int bad = 0;
    int lineNo = 0;
    std::string line;
    while (std::getline(i_script, line)) {
        ++lineNo;
        if (bad == MAX_ERRORS) {
            // Whatever follows is most likely no script at all.
            reportError(lineNo, "too many errors, the rest of the script is not read");
            break;
        }
        if (!isText(line)) {
            reportError(lineNo, "not text: " + escaped(line));
            ++bad;
        } else if (!runLine(line, lineNo)) {
            ++bad;
        }
    }
    return bad;
}

void CHeadlessDriver::reportError(int i_lineNo, const std::string& i_error)
{
    std::lock_guard<std::mutex> lock(m_outLock);
    m_out.flush();
    m_err << "line " << i_lineNo << ": " << i_error << std::endl;
}

bool CHeadlessDriver::runLine(std::string_view i_line, int i_lineNo)
{
    const std::string_view line = trimmed(i_line);
    if (line.empty() || line.front() == '#') {
        return true;
    }
    const std::size_t nameEnd = line.find_first_of(" \t");
    const std::string name(line.substr(0, nameEnd));
    std::string error;
    if (name == "serial") {
        // The rest of the line is the text, as it stands ('#' included).
        std::string_view text = nameEnd == std::string_view::npos ? std::string_view() : i_line.substr(i_line.find("serial") + 7);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        error = cmdSerial(text);
    } else {
        const ArgsT args = words(line);
        if (args.empty()) {
            return true;
        }
        if (name == "package") {
            error = args.size() == 2 ? cmdPackage(args[1]) : "usage: package FILE";
        } else if (name == "start") {
            error = args.size() == 1 ? cmdStart() : "usage: start";
        } else if (name == "stop") {
            error = args.size() == 1 ? cmdStop() : "usage: stop";
        } else if (name == "key") {
            error = cmdKey(args);
        } else if (name == "measure") {
            error = cmdMeasure(args);
        } else if (name == "show") {
            error = cmdShow(args);
        } else if (name == "run") {
            error = cmdRun(args);
        } else if (name == "frame") {
            error = cmdFrame(args);
        } else if (name == "sys") {
            error = cmdSys(args);
        } else if (name == "control") {
            error = cmdControl(args);
        } else if (name == "stack") {
            error = cmdStack(args);
        } else if (name == "widgets") {
            error = cmdWidgets(args);
        } else if (name == "misses") {
            error = cmdMisses(args);
        } else if (name == "editors") {
            error = cmdEditors(args);
        } else {
            error = "unknown command '" + name + "'";
        }
    }
    if (!error.empty()) {
        reportError(i_lineNo, error);
        return false;
    }
    return true;
}

bool CHeadlessDriver::settle()
{
    return m_pCore->waitUntilIdle();
}

void CHeadlessDriver::print(std::string_view i_line)
{
    std::lock_guard<std::mutex> lock(m_outLock);
    m_out << i_line << '\n';
}

void CHeadlessDriver::onSerialOutput(std::string_view i_text)
{
    print(serialecho::line(i_text));
}

void CHeadlessDriver::onBeep(const SimBeepT& i_beep)
{
    print("beep " + std::to_string(i_beep.freqHz) + " " + std::to_string(i_beep.durationMs));
}

std::string CHeadlessDriver::cmdPackage(const std::string& i_file)
{
    // A file that does not open leaves the document and the onboard
    // software as they were.
    if (!m_doc.onOpenDocument(i_file)) {
        return "cannot open " + i_file;
    }
    m_pView->onInitialUpdate();
    settle();
    // The script goes on with the default package, but whatever it checks
    // runs on other dialogs than it was written for.
    return m_doc.wasFileRejected() ? i_file + " is not a UI package: the default package is loaded" : std::string();
}

std::string CHeadlessDriver::cmdStart()
{
    // The document has a file name only while it holds a package read from
    // a file; the default package takes the place of everything else.
    if (m_doc.getPathName().empty() && !m_defaultPackageNote.empty() && !m_bDefaultPackageNoted) {
        m_bDefaultPackageNoted = true;
        std::lock_guard<std::mutex> lock(m_outLock);
        m_out.flush();
        m_err << m_defaultPackageNote << std::endl;
    }
    // Started again, the instrument would go on as it was, and a script
    // written for a fresh main menu would run on whatever page it shows.
    if (m_pCore->isRunning()) {
        return "the instrument is already started: `start` again does nothing (`stop` first to start it anew)";
    }
    // Every script's instrument starts on the same date and time, which then
    // runs with the virtual clock: the records of a run are stamped alike on
    // every run. Started again, it goes on from its clock as the window's
    // does: a record after a restart is never older than one before it.
    if (!m_bClockSet) {
        BMM_SetDateTime(BMM_START_DATE_TIME);
        m_bClockSet = true;
    }
    const int result = m_pView->startSimulator();
    m_bStarted = result == 0;
    settle();
    return result == 0 ? std::string() : "the onboard software could not be started";
}

bool CHeadlessDriver::windDown()
{
    if (!m_pCore->isRunning()) {
        return true;
    }
    // As long as the host waits for a stop, in steps of the shortest timer;
    // a worker that never comes to rest gets no more of it.
    constexpr std::uint64_t STEP_MS = 100;
    constexpr std::uint64_t WAIT_MS = 3000;
    m_pCore->post(std::make_unique<CControlRecord>(CSimulatorCore::CONTROL_STOP));
    bool bIdle = settle();
    for (std::uint64_t waited = 0; bIdle && waited < WAIT_MS && m_pCore->isRunning(); waited += STEP_MS) {
        m_clock.advance(STEP_MS);
        bIdle = settle();
    }
    return !m_pCore->isRunning();
}

bool CHeadlessDriver::endScript()
{
    if (!windDown()) {
        return false;
    }
    m_pView->stopSimulator();
    return true;
}

std::string CHeadlessDriver::notStarted(const std::string& i_what) const
{
    // Queued while the instrument is off, it would act at the next start,
    // on a page nobody meant it for, or be answered by an instrument that
    // was off when it came.
    if (m_pCore->isRunning()) {
        return {};
    }
    return "the instrument is not started (`start` first): " + i_what + " not sent";
}

std::string CHeadlessDriver::cmdStop()
{
    // Onboard software that ended by itself was still started: its stop
    // is the first, not a second one.
    if (!m_bStarted && !m_pCore->isRunning()) {
        return "the instrument is not started: `stop` does nothing";
    }
    m_bStarted = false;
    if (!windDown()) {
        return "the onboard software did not stop";
    }
    const int result = m_pView->stopSimulator();
    settle();
    return result == 0 ? std::string() : "the onboard software did not stop";
}

std::string CHeadlessDriver::cmdKey(const ArgsT& i_args)
{
    if (i_args.size() < 2) {
        return "usage: key NAME...";
    }
    std::vector<int> controls;
    for (std::size_t n = 1; n < i_args.size(); ++n) {
        const CQuarloView::KeyT* pKey = CQuarloView::findKeyByName(i_args[n]);
        if (pKey == nullptr) {
            return "no key '" + i_args[n] + "'";
        }
        controls.push_back(pKey->controlId);
    }
    if (const std::string error = notStarted("the keys are"); !error.empty()) {
        return error;
    }
    // One key at a time, as a user presses them.
    for (int control : controls) {
        m_pView->clickKey(control);
        settle();
    }
    return {};
}

std::string CHeadlessDriver::cmdSerial(std::string_view i_text)
{
    if (const std::string error = notStarted("the line is"); !error.empty()) {
        return error;
    }
    m_pCore->post(std::make_unique<CSerialRecord>(std::string(i_text)));
    settle();
    return {};
}

std::string CHeadlessDriver::cmdMeasure(const ArgsT& i_args)
{
    // A line that does not fit says which field it lacks or could not read: a
    // field left out shifts the others, and "unknown return code 'deg'" would
    // send the writer looking at the wrong one.
    static const char USAGE[] = " (usage: measure HZ V DIST VALID RC [gon|deg|rad])";
    static const std::array<const char*, 5> FIELDS = {"HZ", "V", "DIST", "VALID", "RC"};
    const std::size_t given = i_args.size() - 1;
    const bool bUnitLast = given > 0 && given <= FIELDS.size() + 1 && measevent::unitByName(i_args.back());
    const std::size_t values = bUnitLast ? given - 1 : given;
    if (values < FIELDS.size()) {
        std::string missing;
        for (std::size_t n = values; n < FIELDS.size(); ++n) {
            missing += n == values ? "" : n + 1 == FIELDS.size() ? " and " : ", ";
            missing += FIELDS[n];
        }
        return missing + (values + 1 == FIELDS.size() ? " is missing" : " are missing") + USAGE;
    }
    if (values > FIELDS.size() + 1) {
        return "'" + i_args[FIELDS.size() + 2] + "' is one field too many" + USAGE;
    }
    const auto unreadable = [&](std::size_t i_field, const char* i_what) {
        return std::string(FIELDS[i_field]) + " '" + i_args[i_field + 1] + "' is not " + i_what + USAGE;
    };
    std::array<double, 3> numbers{};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (!parseDouble(i_args[n + 1], numbers[n])) {
            return unreadable(n, "a number");
        }
    }
    bool bValid = false;
    if (!parseFlag(i_args[4], bValid)) {
        return unreadable(3, "0 or 1");
    }
    const std::optional<std::uint16_t> rc = measevent::returnCodeByName(i_args[5]);
    if (!rc) {
        return unreadable(4, "a return code (a number or a name from the list)");
    }
    const std::optional<int> unit = i_args.size() == 7 ? measevent::unitByName(i_args[6]) : measevent::UNIT_GON;
    if (!unit) {
        return "unknown angle unit '" + i_args[6] + "'" + USAGE;
    }
    if (const std::string error = notStarted("the sight is"); !error.empty()) {
        return error;
    }
    const auto [hz, v, dist] = numbers;
    m_pCore->post(std::make_unique<CMeasRecord>(measevent::toRadians(hz, *unit), measevent::toRadians(v, *unit),
                                                bValid, dist, *rc));
    settle();
    return {};
}

std::string CHeadlessDriver::cmdShow(const ArgsT& i_args)
{
    std::int64_t id = 0;
    if (i_args.size() != 2 || !parseNumber(i_args[1], id)) {
        return "usage: show ID";
    }
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max() ||
        m_pView->showDialog(static_cast<std::int32_t>(id)) != 0) {
        return "no dialog id " + i_args[1];
    }
    settle();
    return {};
}

std::string CHeadlessDriver::cmdRun(const ArgsT& i_args)
{
    std::uint64_t ms = 0;
    if (i_args.size() != 2 || !parseNumber(i_args[1], ms)) {
        return "usage: run MS";
    }
    settle();
    m_clock.advance(ms);
    settle();
    return {};
}

std::string CHeadlessDriver::cmdFrame(const ArgsT& i_args)
{
    if (i_args.size() > 2) {
        return "usage: frame [FILE]";
    }
    settle();
    CSimulatorCore::FrameT frame{};
    m_pCore->readFrame(frame.data(), frame.size());
    constexpr int W = CSimulatorCore::FRAME_WIDTH;
    constexpr int H = CSimulatorCore::FRAME_HEIGHT;
    if (i_args.size() == 1) {
        std::string text;
        text.reserve((W + 1) * H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                text += CSimulatorCore::isDarkPixel(frame.data(), x, y) ? '#' : '.';
            }
            text += '\n';
        }
        std::lock_guard<std::mutex> lock(m_outLock);
        m_out << text;
        return {};
    }
    // A binary PBM: rows of whole bytes, the leftmost pixel in the top bit,
    // 1 for dark.
    std::ofstream file(i_args[1], std::ios::binary | std::ios::trunc);
    file << "P4\n" << W << ' ' << H << '\n';
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; x += 8) {
            std::uint8_t byte = 0;
            for (int n = 0; n < 8 && x + n < W; ++n) {
                if (CSimulatorCore::isDarkPixel(frame.data(), x + n, y)) {
                    byte = static_cast<std::uint8_t>(byte | (0x80 >> n));
                }
            }
            file.put(static_cast<char>(byte));
        }
    }
    file.close();
    return file.fail() ? "cannot write " + i_args[1] : std::string();
}

std::string CHeadlessDriver::cmdSys(const ArgsT& i_args)
{
    static const char USAGE[] = "usage: sys short|double|string N [VALUE]";
    std::uint16_t id = 0;
    if (i_args.size() < 3 || !parseNumber(i_args[2], id)) {
        return USAGE;
    }
    const std::string& kind = i_args[1];
    const std::string prefix = kind + " " + i_args[2];
    settle();
    // The onboard software is idle here, so the pools may be touched.
    if (kind == "short") {
        if (i_args.size() == 3) {
            std::int16_t value = 0;
            const RcT rc = SPL_GetStaValue(id, value);
            print(withRc(prefix + " = " + std::to_string(value), rc));
            return {};
        }
        std::int16_t value = 0;
        if (i_args.size() != 4 || !parseNumber(i_args[3], value)) {
            return USAGE;
        }
        const RcT rc = SPL_SetStaValue(id, value);
        settle();
        return rc == RC_OK ? std::string() : "cannot set " + prefix + " (rc " + std::to_string(rc) + ")";
    }
    if (kind == "double") {
        if (i_args.size() == 3) {
            double display = 0.0;
            double value = 0.0;
            const RcT rc = SPL_GetSysValue(id, 0, display, value);
            print(withRc(prefix + " = " + formatDouble(value), rc));
            return {};
        }
        double value = 0.0;
        if (i_args.size() != 4 || !parseDouble(i_args[3], value)) {
            return USAGE;
        }
        const RcT rc = SPL_SetSysValue(id, value, false);
        settle();
        return rc == RC_OK ? std::string() : "cannot set " + prefix + " (rc " + std::to_string(rc) + ")";
    }
    if (kind == "string") {
        if (i_args.size() == 3) {
            char text[64] = {};
            const RcT rc = SPL_GetSysString(id, text);
            print(withRc(prefix + " = " + text, rc));
            return {};
        }
        std::string value = i_args[3];
        for (std::size_t n = 4; n < i_args.size(); ++n) {
            value += " " + i_args[n];
        }
        const RcT rc = SPL_SetSysString(id, value.c_str());
        settle();
        return rc == RC_OK ? std::string() : "cannot set " + prefix + " (rc " + std::to_string(rc) + ")";
    }
    return USAGE;
}

std::string CHeadlessDriver::cmdControl(const ArgsT& i_args)
{
    std::uint16_t value = 0;
    if (i_args.size() != 2 || !parseNumber(i_args[1], value)) {
        return "usage: control N";
    }
    if (const std::string error = notStarted("the control value is"); !error.empty()) {
        return error;
    }
    m_pCore->post(std::make_unique<CControlRecord>(value));
    settle();
    return {};
}

std::string CHeadlessDriver::cmdStack(const ArgsT& i_args)
{
    if (i_args.size() != 1) {
        return "usage: stack";
    }
    if (!m_stackReader) {
        return "no onboard root to read the stack of";
    }
    settle();
    std::string text;
    for (const ApplInfoT& appl : m_stackReader()) {
        text += appl.name;
        for (int id : appl.dialogIds) {
            text += " " + std::to_string(id);
        }
        text += "\n";
    }
    std::lock_guard<std::mutex> lock(m_outLock);
    m_out << text;
    return {};
}

std::string CHeadlessDriver::readLines(const ArgsT& i_args, const std::string& i_name,
                                       const LinesReaderT& i_reader, std::vector<std::string>& o_lines)
{
    if (i_args.size() != 1) {
        return "usage: " + i_name;
    }
    if (!i_reader) {
        return "no onboard root to read the " + i_name + " of";
    }
    settle();
    o_lines = i_reader();
    std::string text;
    for (const std::string& line : o_lines) {
        text += line + "\n";
    }
    std::lock_guard<std::mutex> lock(m_outLock);
    m_out << text;
    return {};
}

std::string CHeadlessDriver::cmdWidgets(const ArgsT& i_args)
{
    std::vector<std::string> lines;
    const std::string error = readLines(i_args, "widgets", m_widgetsReader, lines);
    return !error.empty() || !lines.empty() ? error : "no dialog is shown";
}

std::string CHeadlessDriver::cmdEditors(const ArgsT& i_args)
{
    if (i_args.size() != 2 || (i_args[1] != "fixed" && i_args[1] != "style")) {
        return "usage: editors fixed|style";
    }
    settle();
    // Read when a field starts an edit, which the idle software is not doing.
    setEditorGeneration(i_args[1] == "fixed" ? EditorIC::GENERATION_FIXED : EditorIC::GENERATION_STYLE);
    return {};
}

std::string CHeadlessDriver::cmdMisses(const ArgsT& i_args)
{
    std::vector<std::string> lines;
    const std::string error = readLines(i_args, "misses", m_missesReader, lines);
    if (!error.empty() || lines.empty()) {
        return error;
    }
    // A failed line, so that a script over a complete package fails on it.
    return "the UI package lacks " + std::to_string(lines.size()) + (lines.size() == 1 ? " id" : " ids");
}
