// Record views described by a table: the title (layout id + 8) and then one
// read-only field per row (layout id + 9 on), each row naming the kind of
// field and how its value is read from the record. A view is a small class
// that hands its table to DamTableViewT; fillFields restores the record and
// reads every row from it, or blanks the view when it cannot.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <variant>

#include "appl/dam/dam_view.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/numadg.h"
#include "lib_mmi/rstring.h"
#include "lib_mmi/uidesc.h"
#include "plat/debug.h"

// How a row shows its value.
struct DamFieldS {
    enum KindE : std::uint8_t {
        STRING,
        POINT_ID,
        COORDINATE,
        DISTANCE,
        ANGLE,
        ANGLE_DIFFERENCE,
        NUMBER,
    };

    KindE m_kind;
    // Angles: the system value whose conversion applies (21 Hz, 22 V, 0 none).
    std::int16_t m_valueKind = 0;
    // Numbers: decimals, sign and range.
    std::uint8_t m_precision = 0;
    bool m_bSigned = false;
    double m_min = 0.0;
    double m_max = 0.0;

    constexpr bool isText() const { return m_kind == STRING || m_kind == POINT_ID; }
};

class DamRecordViewC : public DamEvd3XDlgC {
public:
    static constexpr int MAX_FIELDS = 20;

    bool isValid() const override;

protected:
    DamRecordViewC(IdT i_layoutId, DamApplC* i_pAppl, UIDescriptionC::TxtIdT i_title,
                   SoftkeysAdgC::SoftkeyIdT i_extraSoftkey = NO_SOFTKEY);
    ~DamRecordViewC() override;

    // The next own field, at layout id + 9 + the number of fields so far.
    void addField(const DamFieldS& i_field);
    int nofFields() const { return m_nofFields; }

    // The title from its text, empty when the package lacks it.
    void showTitle(UIDescriptionC::TxtIdT i_title);
    void showTitle() { showTitle(m_titleId); }
    // A record that cannot be shown: title and texts empty, numbers unset.
    void blank();

    WStringC& text(int i_field) { return m_texts[i_field]; }
    double& number(int i_field) { return m_numbers[i_field]; }

private:
    using FieldAdgT = std::variant<std::monostate, StringAdgC, PointNoAdgC, CoordinateAdgC, DistanceAdgC,
                                   AngleAdgC, AngleDifferenceAdgC, NumericAdgC>;

    UIDescriptionC::TxtIdT m_titleId;
    RStringC m_title;
    WStringC m_texts[MAX_FIELDS];
    double m_numbers[MAX_FIELDS];
    StringAdgC m_titleAdg;
    FieldAdgT m_fieldAdgs[MAX_FIELDS];
    int m_nofFields = 0;
};

// A row of a view's table on records of class RecordT: a text or a number
// read from the record.
template <class RecordT>
struct DamFieldT {
    DamFieldS m_field;
    WStringC (*m_pText)(RecordT&);
    double (*m_pNumber)(RecordT&);
};

// The rows for record class RecordT: a getter of the record, or a function
// of it for values the view computes.
template <class RecordT>
struct DamFieldsT {
    using RowT = DamFieldT<RecordT>;

    template <auto GETTER>
    static WStringC textOf(RecordT& i_record)
    {
        WStringC text;
        text.format("%s", (i_record.*GETTER)());
        return text;
    }
    template <auto GETTER>
    static double numberOf(RecordT& i_record)
    {
        return static_cast<double>((i_record.*GETTER)());
    }

    static constexpr RowT text(WStringC (*i_pText)(RecordT&), DamFieldS::KindE i_kind = DamFieldS::STRING)
    {
        return {{i_kind}, i_pText, nullptr};
    }
    static constexpr RowT value(DamFieldS i_field, double (*i_pNumber)(RecordT&))
    {
        return {i_field, nullptr, i_pNumber};
    }
    template <auto GETTER>
    static constexpr RowT string()
    {
        return text(&textOf<GETTER>);
    }
    template <auto GETTER>
    static constexpr RowT pointId()
    {
        return text(&textOf<GETTER>, DamFieldS::POINT_ID);
    }
    template <auto GETTER>
    static constexpr RowT distance()
    {
        return value({DamFieldS::DISTANCE}, &numberOf<GETTER>);
    }
    template <auto GETTER>
    static constexpr RowT coordinate()
    {
        return value({DamFieldS::COORDINATE}, &numberOf<GETTER>);
    }
    template <auto GETTER>
    static constexpr RowT angle(std::int16_t i_valueKind = 0)
    {
        return value({DamFieldS::ANGLE, i_valueKind}, &numberOf<GETTER>);
    }
    template <auto GETTER>
    static constexpr RowT angleDifference()
    {
        return value({DamFieldS::ANGLE_DIFFERENCE}, &numberOf<GETTER>);
    }
    // A whole number with its sign and range.
    static constexpr DamFieldS number(bool i_bSigned, double i_min, double i_max)
    {
        return {DamFieldS::NUMBER, 0, 0, i_bSigned, i_min, i_max};
    }
};

template <class RecordT>
class DamTableViewT : public DamRecordViewC {
protected:
    DamTableViewT(IdT i_layoutId, DamApplC* i_pAppl, UIDescriptionC::TxtIdT i_title,
                  std::span<const DamFieldT<RecordT>> i_rows,
                  SoftkeysAdgC::SoftkeyIdT i_extraSoftkey = NO_SOFTKEY)
        : DamRecordViewC(i_layoutId, i_pAppl, i_title, i_extraSoftkey), m_rows(i_rows)
    {
        for (const DamFieldT<RecordT>& row : m_rows) {
            addField(row.m_field);
        }
        QUARLO_ASSERT(true == isValid());
    }

    void fillFields(const FSAddressC& i_address) override
    {
        RecordT record;
        if (!QUARLO_ASSERT(record.restore(i_address))) {
            blank();
            return;
        }
        showTitle();
        fillFrom(record);
    }

    // Every row from a restored record; the title is the caller's.
    void fillFrom(RecordT& io_record)
    {
        for (int i = 0; i < nofFields(); ++i) {
            const DamFieldT<RecordT>& row = m_rows[static_cast<std::size_t>(i)];
            if (row.m_pText != nullptr) {
                text(i) = row.m_pText(io_record);
            } else {
                number(i) = row.m_pNumber(io_record);
            }
        }
    }

private:
    std::span<const DamFieldT<RecordT>> m_rows;
};

// Declares a record view on base class BASE: its layout, its name in the
// traces.
#define QUARLO_DAM_VIEW(NAME, BASE, LAYOUT)                                                                    \
    class NAME : public BASE {                                                                                  \
    public:                                                                                                     \
        static constexpr IdT DLG_ID = LAYOUT;                                                                   \
        explicit NAME(DamApplC* i_pAppl);                                                                       \
        static const char* getClassName() { return #NAME; }                                                     \
                                                                                                                \
    protected:                                                                                                  \
        const char* className() const override { return getClassName(); }                                       \
    };                                                                                                          \
    static_assert(fitsDlgPool<NAME>())

// A view of the table family on records of class RECORD.
#define QUARLO_DAM_TABLE_VIEW(NAME, RECORD, LAYOUT) QUARLO_DAM_VIEW(NAME, DamTableViewT<RECORD>, LAYOUT)
