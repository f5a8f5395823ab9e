// The adget of a number field: binds the field to the program's double,
// shows it with a fixed count of decimals right-aligned in the field (dashes
// when it lies outside the field's range) and writes an entered number back
// when it lies within the range.
#pragma once

#include <cstdint>

#include "lib_mmi/adget.h"

class NumericAdgC : public LeafEdAdgC {
public:
    // i_pVal: the program's number, not owned; none shows dashes.
    NumericAdgC(IdT i_id, double* i_pVal, CommandC* i_pCmd);
    // Ends the edit of this field.
    ~NumericAdgC() override;

    bool isValid() const override;
    // A value within the range, and not negative unless the field is signed.
    bool isValueValid() const override;
    // The number as shown: the editor's buffer while the field is edited.
    const WStringC* getString() override;
    void setWidget(bool i_bAttach, WidgetC* i_pWidget) override;
    using LeafEdAdgC::setWidget;
    bool startEditing(CommandC*& io_rpEdCmd) override;
    // Stores an entered number within the range; refuses any other with the
    // alarm beep and keeps the value.
    bool acceptEditing(CommandC*& io_rpEdCmd) override;
    bool cancelEditing(CommandC*& io_rpEdCmd) override;

    // The bounds in either order; a number is in range when it lies between
    // them, both included. Until set, only 0 is.
    void setRange(double i_a, double i_b);
    void getRange(double& o_min, double& o_max) const;
    void setPrecision(std::uint8_t i_precision) { m_precision = i_precision; }
    std::uint8_t getPrecision() const { return m_precision; }
    void setSigned(bool i_bSigned) { m_signed = i_bSigned; }
    bool isSigned() const { return m_signed; }

private:
    bool isInRange(double i_value) const { return m_min <= i_value && i_value <= m_max; }
    // The display text of the value in a field of i_width characters.
    WStringC formatValue(int i_width) const;

    double* m_pValue;
    double m_min;
    double m_max;
    bool m_signed;
    std::uint8_t m_precision;
};
