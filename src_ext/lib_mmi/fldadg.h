// The field adgets: a program value bound to a value field of a page.
//
// The program owns the value (radians, metres, a point id) and hands the
// adget a pointer to it. On every redraw the adget formats the value in the
// unit that the instrument's settings choose at that moment; a value it
// cannot show (unset, out of range, not convertible) shows as the field's
// dashes. The keys that start an entry start the style-based editor on the
// shown text, and the accepted text is parsed and converted back into the
// program's variable. NotSetAdgC stands in for widgets without an adget.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"
#include "lib_mmi/valfldadg.h"
#include "lib_mmi/wstring.h"

class CommandC;
class EventC;
class KeyEvtC;

class AngleBaseAdgC : public ValueFieldAdgC {
public:
    static constexpr int ANGTYPE_INVALID = 0;
    static constexpr int ANGTYPE_ANGLE = 1;
    static constexpr int ANGTYPE_DIFFERENCE = 2;

    // Display units.
    static constexpr int UNIT_DMS = 1;
    static constexpr int UNIT_DEG = 2;
    static constexpr int UNIT_GON = 3;
    static constexpr int UNIT_MIL = 4;
    // A vertical angle shown as a slope.
    static constexpr int UNIT_PERCENT = 5;

    static constexpr int ANGLE_MAXLEN = 11;
    static constexpr int DIFFERENCE_MAXLEN = 12;
    // Just below two pi: the bound of a valid angle.
    static constexpr double FULL_CIRCLE = 6.28318530717958;

    // The maximum length stays -1 until the angle type is set.
    AngleBaseAdgC(int i_wdgType, IdT i_id, double* i_pAngle, CommandC* i_pCmd);

    bool isValid() const override;
    bool isValueValid() const override;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    // Reads a text in the display unit into the program's variable; answers
    // the conversion's result code.
    virtual int parseValue(const WStringC& i_rText);
    const WStringC* formatValue() override;
    virtual void setUnit(int i_unit);

    void setAngleType(int i_angleType);
    int getAngleType() const { return m_angleType; }
    // The value kinds: a horizontal direction and a vertical angle (the
    // numbers of the Hz and V values, whose conversion the field takes).
    static constexpr std::int16_t KIND_HZ = 21;
    static constexpr std::int16_t KIND_V = 22;
    void setValueKind(std::int16_t i_valueKind) { m_valueKind = i_valueKind; }
    std::int16_t getValueKind() const { return m_valueKind; }
    int getUnit() const { return m_unit; }
    const WStringC& getSuffix() const { return *m_pSuffix; }
    const double* getAngle() const { return m_pAngle; }

    // The suffix of display unit i_unit; another unit is reported and
    // answers the gon suffix.
    static const WStringC& unitSuffix(int i_unit);
    // An angle in display unit i_unit without the suffix: with '+' on
    // positive values when signed, padded with zeros when asked; dashes
    // when unset. Another unit is named in the text, not reported.
    static WStringC angleText(double i_value, bool i_bUnset, int i_unit, bool i_bSigned, bool i_bLeadingZeros);

protected:
    // The value in the display unit as the field shows it, with the suffix.
    WStringC formatAngle(double i_value, bool i_bUnset, int i_unit, const WStringC& i_rSuffix) const;

private:
    // The value 0 as the field shows it: the editor's clear string.
    WStringC formatForEdit();
    bool isInRange(double i_value) const;

    double* m_pAngle;
    int m_unit;
    std::int16_t m_valueKind;
    int m_angleType;
    const WStringC* m_pSuffix;
    bool m_bLeadingZeros;
};

class AngleAdgC : public AngleBaseAdgC {
public:
    AngleAdgC(IdT i_id, double* i_pAngle, CommandC* i_pCmd, std::int16_t i_valueKind = -1);
    bool isValid() const override;
};

// Shown, never edited: ENTER only confirms the field.
class AngleDifferenceAdgC : public AngleBaseAdgC {
public:
    AngleDifferenceAdgC(IdT i_id, double* i_pAngle, CommandC* i_pCmd, std::int16_t i_valueKind = -1);
    bool isValid() const override;
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

    static const char* getClassName() { return "AngleDifferenceAdgC"; }

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
};

// What the distance and the coordinate field share: a length in metres,
// shown and entered in the display length unit with the unit's suffix. The
// two differ only in the data of their kind (KindS): the bound of a valid
// value, how they show it, the editor they ask for and what an entry out of
// range leaves.
class LengthBaseAdgC : public ValueFieldAdgC {
public:
    // Display units.
    static constexpr int UNIT_METRE = 1;
    static constexpr int UNIT_FEET = 2;
    static constexpr int UNIT_FEET2 = 3;
    static constexpr int UNIT_FTIN16 = 4;

    // The data of a kind of length field; known only where the fields are
    // made.
    struct KindS;

    bool isValueValid() const override;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    virtual int parseValue(const WStringC& i_rText);
    const WStringC* formatValue() override;
    // As selectUnit.
    virtual void setUnit(int i_unit);

    int getUnit() const { return m_unit; }
    const WStringC& getSuffix() const { return *m_pSuffix; }

    // The suffix of display unit i_unit, for feet by the setting of their
    // decimals; another unit is reported and answers the metre suffix.
    static const WStringC& unitSuffix(int i_unit);
    // A packed feet-inch value as sign, feet, inches and sixteenths; false
    // when it cannot be shown so.
    static bool splitFeetInch(double i_value, std::int16_t& o_sign, std::int32_t& o_feet, std::int16_t& o_inches,
                              std::int16_t& o_sixteenths);

protected:
    LengthBaseAdgC(int i_wdgType, IdT i_id, int i_maxLen, double* i_pLength, CommandC* i_pCmd, const KindS& i_kind);

    // Units 1 to 4 keep their number; another one is reported and leaves
    // unit 0.
    void selectUnit(int i_unit);

private:
    bool isInRange(double i_value) const;
    WStringC formatLength(double i_value, bool i_bUnset) const;

    double* m_pLength;
    int m_unit;
    const WStringC* m_pSuffix;
    const KindS* m_pKind;
};

class DistanceAdgC : public LengthBaseAdgC {
public:
    static constexpr int DISTANCE_MAXLEN = 12;
    static constexpr double LIMIT = 100000.0;

    DistanceAdgC(IdT i_id, double* i_pDist, CommandC* i_pCmd);

    bool isValid() const override;
    void setUnit(int i_unit) override;
};

class CoordinateAdgC : public LengthBaseAdgC {
public:
    static constexpr int COORDINATE_MAXLEN = 16;
    static constexpr double LIMIT = 1000000000.0;

    CoordinateAdgC(IdT i_id, double* i_pCoord, CommandC* i_pCmd);

    bool isValid() const override;
    using LengthBaseAdgC::selectUnit;
};

class PointNoAdgC : public ValueFieldAdgC {
public:
    // Length of a formatted point id.
    static constexpr int PTNOFMT_LEN = 16;

    PointNoAdgC(IdT i_id, WStringC* i_pPtNo, CommandC* i_pCmd);

    bool isValid() const override;
    bool isValueValid() const override;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    bool cancelEditing(CommandC*& io_rpEdCmd) override;
    const WStringC* formatValue() override;

    // Input options (InputOptC::OPT_NO_*): characters the text editors leave out.
    void setInputOption(int i_bits) { m_inputOptions |= i_bits; }
    int getInputOption() const { return m_inputOptions; }
    void clearInputOption(int i_bits) { m_inputOptions &= ~i_bits; }

private:
    // An invalid point id becomes empty; answers whether it did.
    bool dropInvalid();

    WStringC* m_pPtNo;
    int m_inputOptions;
};

// The adget of widgets that have none of their own: it answers the widget
// type it is told to stand for and shows a fixed text.
class NotSetAdgC : public LeafAdgC {
public:
    static constexpr int NOT_SET_MAXLEN = 56;

    NotSetAdgC();

    int getWidgetType() const override { return m_wdgType; }
    void setWdgType(int i_wdgType) { m_wdgType = i_wdgType; }
    bool isValid() const override;
    bool isValueValid() const override;
    const WStringC* getString() override;

private:
    int m_wdgType;
};
