#include "quarlo/headless/onboard.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/btnadg.h"
#include "lib_mmi/btnwdg.h"
#include "lib_mmi/font.h"
#include "lib_mmi/fontwdg.h"
#include "lib_mmi/ime_num.h"
#include "lib_fld/fs_item.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/offsetwdg.h"
#include "lib_mmi/font.h"
#include "lib_mmi/skwdg.h"
#include "lib_mmi/slistadg.h"
#include "lib_mmi/slistwdg.h"
#include "lib_mmi/stradg.h"
#include "lib_mmi/strwdg.h"
#include "lib_mmi/textwdg.h"
#include "lib_mmi/zorvandc.h"
#include "lib_mmi/widget.h"
#include "mmii/yantel.h"
#include "quarlo/simcls.h"
#include "sim/theosim.h"
#include "uigeom/uigeom.h"

namespace {

// The class name of an application, as the handler traces name it.
std::string className(const ApplicationC& i_appl)
{
    const char* mangled = typeid(i_appl).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(mangled);
}

// One line of the `widgets` command.
std::string widgetLine(int i_id, WidgetC::TypeT i_type, const uigeom::RectS& i_cells, const WStringC& i_text)
{
    char head[96];
    std::snprintf(head, sizeof head, "%d %s %d %d %d %d %d \"", i_id, uigeom::kindName(i_type), i_cells.x,
                  i_cells.y, i_cells.w, i_cells.h, i_cells.h);
    return head + uigeom::toUtf8(i_text) + "\"";
}

// A field that shows only the start of its value: the line says so, with
// the whole value, so that a walk with long values sees what the surveyor
// cannot.
std::string cutSuffix(const WStringC& i_shown, const WStringC& i_whole)
{
    return i_whole.length() > i_shown.length() ? " cut \"" + uigeom::toUtf8(i_whole) + "\"" : std::string();
}

// A selection list paints its field, the entry right-aligned and cut to the
// field's cells, and its arrows behind.
std::string listLine(DisplayContextC& io_dc, SelectionListWdgC& io_list)
{
    const PointC& pos = io_list.getPosition();
    const SelectionListAdgC* const pAdg = io_list.getListAdget();
    const FontC* const pDefault = io_dc.getDefaultFont();
    WStringC whole;
    if (pAdg != nullptr && !pAdg->isInactive() && SelectionListAdgC::validIdx(pAdg->getIdx()) &&
        pAdg->getCurrentString() != nullptr) {
        whole = *pAdg->getCurrentString();
    }
    const int cellW = pDefault != nullptr ? pDefault->getSize().getX() : 0;
    const int cellH = pDefault != nullptr ? pDefault->getSize().getY() : 0;
    // Each character in the cell of the font that holds it, as draw() steps.
    const SizeC cell(cellW, cellH);
    int fitting = 0;
    for (int room = io_list.getWidth() * cellW; fitting < whole.length(); ++fitting) {
        const FontC* const pFnt = io_dc.getFont(whole.getBuffer()[fitting], cell);
        const int w = pFnt != nullptr ? pFnt->getSize().getX() : cellW;
        if (w > room) {
            break;
        }
        room -= w;
    }
    WStringC shown = whole;
    shown.subString(0, static_cast<std::uint16_t>(fitting));
    const uigeom::RectS field{pos.getX(), pos.getY(), io_list.getWidth() * cellW + uigeom::listArrowsWidth(cellH),
                              cellH};
    return widgetLine(io_list.getAdgId(), io_list.getType(), field, shown) + cutSuffix(shown, whole);
}

// A button's text as it draws it: its layout text, or the adget's label in
// place of a placeholder; none while a picture stands in for it.
WStringC buttonText(const ButtonWdgC& i_button)
{
    if (i_button.getBitmap() != nullptr) {
        return WStringC();
    }
    const WStringC text = TextWdgC::loadTextById(i_button.getTxtId());
    if (!ButtonWdgC::isPlaceholder(text)) {
        return text;
    }
    const ButtonAdgC* const pAdg = i_button.getButtonAdget();
    return pAdg != nullptr && !pAdg->isInactive() ? *pAdg->getText() : WStringC();
}

// The offset mark as the display shows it: the mark stays drawn after the
// offsets end until the page is drawn anew, so the frame tells, not 168.
// "!" while the frame holds the symbol where the leaf draws it.
WStringC offsetMarkText(const PointC& i_pos)
{
    const BitmapC& symbol = OffsetStateWdgC::getSymbol();
    const int width = symbol.getSize().getX();
    const int height = symbol.getSize().getY();
    const std::uint8_t* const pSymbol = symbol.getData();
    CSimulatorCore::FrameT frame{};
    CSimulatorCore::getInstance()->readFrame(frame.data(), frame.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool bDark = ((pSymbol[x + width * (y / 8)] >> (y % 8)) & 1) != 0;
            if (bDark != CSimulatorCore::isDarkPixel(frame.data(), i_pos.getX() + x, i_pos.getY() + y)) {
                return WStringC();
            }
        }
    }
    return WStringC("!");
}

std::string leafLine(DisplayContextC& io_dc, LeafWdgC& io_leaf)
{
    const PointC& pos = io_leaf.getPosition();
    if (const auto* const pFontLeaf = dynamic_cast<const FontWdgC*>(&io_leaf)) {
        // The font it names and that font's cell height; it paints nothing.
        const FontC* const pNamed = io_dc.findFont(pFontLeaf->getNamedFontId());
        const int height = pNamed != nullptr ? pNamed->getSize().getY() : 0;
        return widgetLine(pFontLeaf->getNamedFontId(), io_leaf.getType(),
                          uigeom::RectS{pos.getX(), pos.getY(), 0, height}, WStringC());
    }
    // Measured in the font the leaf is drawn in.
    const uigeom::FontScopeC font(io_dc, io_leaf);
    if (const auto* const pBar = dynamic_cast<const SoftkeysWdgC*>(&io_leaf)) {
        // While an editor runs, its input method draws the editing softkeys
        // over the dialog's bar: those are what the surveyor reads.
        NumKeyImeC* const pIme = NumKeyImeC::getSingleInstance();
        const bool bEditing = pIme != nullptr && pIme->isActive();
        WStringC labels;
        for (int k = 0; k < SoftkeysWdgC::NUM_OF_SOFTKEYS_PER_LEVEL; ++k) {
            labels += k == 0 ? "" : "|";
            labels += bEditing ? pIme->getView().getSoftkeyBar().getLabel(k) : pBar->getLabel(k);
        }
        const uigeom::RectS bar{0, SoftkeyRowC::ROW_TOP, ZorvanDC::WIDTH_PXL, SoftkeyRowC::ROW_HEIGHT};
        return widgetLine(io_leaf.getAdgId(), io_leaf.getType(), bar, labels);
    }
    if (const auto* const pText = dynamic_cast<const TextWdgC*>(&io_leaf)) {
        const WStringC text = TextWdgC::loadTextById(pText->getTxtId());
        return widgetLine(pText->getTxtId(), io_leaf.getType(),
                          uigeom::textCells(io_dc, pos.getX(), pos.getY(), text), text);
    }
    if (auto* const pList = dynamic_cast<SelectionListWdgC*>(&io_leaf)) {
        return listLine(io_dc, *pList);
    }
    if (const auto* const pButton = dynamic_cast<const ButtonWdgC*>(&io_leaf)) {
        const WStringC text = buttonText(*pButton);
        return widgetLine(io_leaf.getAdgId(), io_leaf.getType(),
                          uigeom::textCells(io_dc, pos.getX(), pos.getY(), text), text);
    }
    // Asked of the adget, not the leaf: an adget that gives no string has a
    // leaf that paints itself (a guide, a bar, a picture), with no text.
    if (const uigeom::RectS graphic = uigeom::graphicExtent(io_leaf.getType(), pos.getX(), pos.getY(), io_dc);
        !graphic.isEmpty()) {
        const WStringC text =
            dynamic_cast<const OffsetStateWdgC*>(&io_leaf) != nullptr ? offsetMarkText(pos) : WStringC();
        return widgetLine(io_leaf.getAdgId(), io_leaf.getType(), graphic, text);
    }
    LeafAdgC* const pAdg = io_leaf.getLeafAdget();
    const WStringC* const pShown = pAdg != nullptr ? pAdg->getString() : nullptr;
    const WStringC text = pShown != nullptr ? *pShown : WStringC();
    std::string line = widgetLine(io_leaf.getAdgId(), io_leaf.getType(),
                                  uigeom::textCells(io_dc, pos.getX(), pos.getY(), text), text);
    const auto* const pStrAdg = dynamic_cast<const StringAdgC*>(io_leaf.getAdget());
    if (dynamic_cast<const StringWdgC*>(&io_leaf) != nullptr && pStrAdg != nullptr && pStrAdg->getText() != nullptr &&
        pStrAdg->getText()->length() > io_leaf.getValue()) {
        line += cutSuffix(text, *pStrAdg->getText());
    }
    return line;
}

} // namespace

void onboardStartUp()
{
    // The view hands every package over while the onboard software is
    // halted; the MMI reads it in place from then on.
    TheoSimSetPackageLoader([](const std::uint8_t* i_pData, std::size_t i_size) {
        MmiC::loadUIDescription(i_pData, static_cast<std::uint32_t>(i_size));
    });
    // The flash of the instrument is there, formatted, before its software
    // runs at power-on; every program that stores or restores a record
    // relies on it. Its jobs live as long as the simulator does.
    FSStorageC::startUp();
    // The MMI's objects, the root (which the worker thread runs) and the
    // framework's pools.
    YantelC::startUp();
}

void onboardShutDown()
{
    YantelC::shutDown();
    FSStorageC::shutDown();
    TheoSimSetPackageLoader(nullptr);
}

CHeadlessDriver::StackReaderT onboardStackReader()
{
    return [] {
        std::vector<CHeadlessDriver::ApplInfoT> stack;
        if (!YantelC::isUp()) {
            return stack;
        }
        const YantelC* pRoot = YantelC::getInstance();
        for (std::int16_t n = 0; n < pRoot->getNofAppls(); ++n) {
            const ApplicationC* pAppl = pRoot->getAppl(n);
            CHeadlessDriver::ApplInfoT info{className(*pAppl), {}};
            for (std::int16_t d = 0; d < pAppl->getNofDlgs(); ++d) {
                info.dialogIds.push_back(static_cast<int>(pAppl->getDlg(d)->getId()));
            }
            stack.push_back(std::move(info));
        }
        return stack;
    };
}

CHeadlessDriver::WidgetsReaderT onboardWidgetsReader()
{
    return [] {
        std::vector<std::string> lines;
        DisplayContextC* const pDc = MmiC::getDisplayContext();
        if (!YantelC::isUp() || pDc == nullptr) {
            return lines;
        }
        const YantelC* pRoot = YantelC::getInstance();
        const DialogAdgC* pDlg = nullptr;
        for (std::int16_t n = 0; n < pRoot->getNofAppls(); ++n) {
            const ApplicationC* pAppl = pRoot->getAppl(n);
            if (pAppl->getNofDlgs() > 0) {
                pDlg = pAppl->getDlg(static_cast<std::int16_t>(pAppl->getNofDlgs() - 1));
            }
        }
        const DialogWdgC* const pWdg = pDlg != nullptr ? pDlg->getDialogWdg() : nullptr;
        PageWdgC* const pPage = pWdg != nullptr ? pWdg->getCurrentPage() : nullptr;
        if (pPage == nullptr) {
            return lines;
        }
        lines.push_back("dialog " + std::to_string(pDlg->getId()) + " page " +
                        std::to_string(pWdg->getCurrentPageNo() + 1) + "/" + std::to_string(pWdg->getNrPages()));
        for (std::int16_t i = 0; i < pPage->getNrLeafs(); ++i) {
            if (LeafWdgC* const pLeaf = pPage->getLeaf(i)) {
                lines.push_back(leafLine(*pDc, *pLeaf));
            }
        }
        return lines;
    };
}

CHeadlessDriver::MissesReaderT onboardMissesReader()
{
    return [] {
        UIDescriptionC& desc = MmiC::s_uiDesc;
        std::vector<std::string> lines;
        for (int i = 0; i < desc.getNumMisses(); ++i) {
            const UIDescriptionC::MissT miss = desc.getMiss(i);
            const char* const kind = miss.kind == UIDescriptionC::MISS_TEXT     ? "text"
                                     : miss.kind == UIDescriptionC::MISS_DIALOG ? "dialog"
                                                                                : "field";
            lines.push_back(std::string("missing ") + kind + " " + std::to_string(miss.id));
        }
        if (desc.getNumMissesLost() > 0) {
            lines.push_back("missing " + std::to_string(desc.getNumMissesLost()) + " more ids");
        }
        desc.resetMisses();
        return lines;
    };
}
