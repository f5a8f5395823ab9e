// Records made only of texts, doubles and shorts. Most program records are
// such: a point id or two, a few values, in an order of their own. Each of
// them describes its stream order once, as a layout, and this base writes and
// reads it; the record classes add nothing but named accessors, most of them
// through the accessor bases at the end of this file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "lib_fld/fs_item.h"

// One field of a stored layout: its encoding and the member it comes from,
// numbered from 1 as the accessors number them (getText2 is text 2,
// getValue4 is value 4, the point id is text 1).
struct FSFieldT {
    enum KindT : std::uint8_t { TEXT, VALUE, SHORT };

    KindT m_kind;
    std::uint8_t m_nNumber;

    static constexpr FSFieldT text(int i_nNumber) { return {TEXT, static_cast<std::uint8_t>(i_nNumber)}; }
    static constexpr FSFieldT value(int i_nNumber) { return {VALUE, static_cast<std::uint8_t>(i_nNumber)}; }
    static constexpr FSFieldT shortValue(int i_nNumber) { return {SHORT, static_cast<std::uint8_t>(i_nNumber)}; }
};

class FSValueRecordC : public FSRecordC {
public:
    static constexpr int MAX_TEXTS = 4;
    static constexpr int MAX_VALUES = 6;
    static constexpr int MAX_SHORTS = 2;

    using LayoutT = std::span<const FSFieldT>;

    // A layout whose fields all name members of the record; anything else
    // does not compile.
    template <std::size_t N>
    static consteval std::array<FSFieldT, N> layout(const FSFieldT (&i_fields)[N])
    {
        for (const FSFieldT& field : i_fields) {
            const int limit = field.m_kind == FSFieldT::TEXT    ? MAX_TEXTS
                              : field.m_kind == FSFieldT::VALUE ? MAX_VALUES
                                                                : MAX_SHORTS;
            if (field.m_nNumber < 1 || field.m_nNumber > limit) {
                throw "layout names a field the record does not have";
            }
        }
        return std::to_array(i_fields);
    }

    ~FSValueRecordC() override;

    bool write(FSStreamC& io_stream) const override;
    bool read(FSStreamC& io_stream) override;

protected:
    FSValueRecordC(std::uint8_t i_nType, LayoutT i_layout);

    template <int N>
    const char* text() const
    {
        static_assert(N >= 1 && N <= MAX_TEXTS);
        return m_szTexts[N - 1];
    }
    // At most 16 characters.
    template <int N>
    void setText(const char* i_pText)
    {
        static_assert(N >= 1 && N <= MAX_TEXTS);
        setModified();
        copyText(m_szTexts[N - 1], i_pText);
    }
    template <int N>
    double value() const
    {
        static_assert(N >= 1 && N <= MAX_VALUES);
        return m_dValues[N - 1];
    }
    template <int N>
    void setValue(double i_dValue)
    {
        static_assert(N >= 1 && N <= MAX_VALUES);
        setModified();
        m_dValues[N - 1] = i_dValue;
    }
    template <int N>
    std::int16_t shortValue() const
    {
        static_assert(N >= 1 && N <= MAX_SHORTS);
        return m_sShorts[N - 1];
    }
    template <int N>
    void setShortValue(std::int16_t i_sValue)
    {
        static_assert(N >= 1 && N <= MAX_SHORTS);
        setModified();
        m_sShorts[N - 1] = i_sValue;
    }

    // The nearest earlier record of the type in the field book, looked up
    // once and kept until the object holds another record.
    FSAddressC getRelatedRecId(std::uint8_t i_nType);

private:
    // Hands every field of the layout, in stream order, to the transfer
    // (which writes or reads it); false from the first that fails.
    template <class RecordT, class TransferT>
    static bool transferFields(RecordT& io_record, TransferT i_transfer);

    LayoutT m_layout;
    char m_szTexts[MAX_TEXTS][TEXT_SIZE] = {};
    double m_dValues[MAX_VALUES] = {};
    std::int16_t m_sShorts[MAX_SHORTS] = {};
    FSAddressC m_relatedRecId;
};

// Values 1 to NVALUES as getValue1 .. getValueN and setValue1 .. setValueN,
// the accessors of most result records. A record that names a value
// otherwise, or has no getter for one, declares those accessors itself.
template <int NVALUES>
class FSValuesRecordC : public FSValueRecordC {
    static_assert(NVALUES >= 0 && NVALUES <= MAX_VALUES);

public:
    double getValue1() const requires(NVALUES >= 1) { return value<1>(); }
    double getValue2() const requires(NVALUES >= 2) { return value<2>(); }
    double getValue3() const requires(NVALUES >= 3) { return value<3>(); }
    double getValue4() const requires(NVALUES >= 4) { return value<4>(); }
    double getValue5() const requires(NVALUES >= 5) { return value<5>(); }
    double getValue6() const requires(NVALUES >= 6) { return value<6>(); }
    void setValue1(double i_dValue) requires(NVALUES >= 1) { setValue<1>(i_dValue); }
    void setValue2(double i_dValue) requires(NVALUES >= 2) { setValue<2>(i_dValue); }
    void setValue3(double i_dValue) requires(NVALUES >= 3) { setValue<3>(i_dValue); }
    void setValue4(double i_dValue) requires(NVALUES >= 4) { setValue<4>(i_dValue); }
    void setValue5(double i_dValue) requires(NVALUES >= 5) { setValue<5>(i_dValue); }
    void setValue6(double i_dValue) requires(NVALUES >= 6) { setValue<6>(i_dValue); }

protected:
    using FSValueRecordC::FSValueRecordC;
};

// A point id (text 1, getPtId and setPtId) and values 1 to NVALUES.
template <int NVALUES>
class FSPointValuesRecordC : public FSValuesRecordC<NVALUES> {
public:
    const char* getPtId() const { return FSValueRecordC::text<1>(); }
    void setPtId(const char* i_pPtId) { FSValueRecordC::setText<1>(i_pPtId); }

protected:
    using FSValuesRecordC<NVALUES>::FSValuesRecordC;
};

// The point ids of a task: text 1 as getPtId1 and setPtId1, texts 2 to
// NTEXTS as getText2 .. getTextN and setText2 .. setTextN; values 1 to NVALUES.
template <int NTEXTS, int NVALUES>
class FSPointListRecordC : public FSValuesRecordC<NVALUES> {
    static_assert(NTEXTS >= 1 && NTEXTS <= FSValueRecordC::MAX_TEXTS);

public:
    const char* getPtId1() const { return FSValueRecordC::text<1>(); }
    const char* getText2() const requires(NTEXTS >= 2) { return FSValueRecordC::text<2>(); }
    const char* getText3() const requires(NTEXTS >= 3) { return FSValueRecordC::text<3>(); }
    const char* getText4() const requires(NTEXTS >= 4) { return FSValueRecordC::text<4>(); }
    void setPtId1(const char* i_pPtId) { FSValueRecordC::setText<1>(i_pPtId); }
    void setText2(const char* i_pText) requires(NTEXTS >= 2) { FSValueRecordC::setText<2>(i_pText); }
    void setText3(const char* i_pText) requires(NTEXTS >= 3) { FSValueRecordC::setText<3>(i_pText); }
    void setText4(const char* i_pText) requires(NTEXTS >= 4) { FSValueRecordC::setText<4>(i_pText); }

protected:
    using FSValuesRecordC<NVALUES>::FSValuesRecordC;
};

// Texts 1 to NTEXTS as getText1 .. getTextN and setText1 .. setTextN; values
// 1 to NVALUES.
template <int NTEXTS, int NVALUES>
class FSTextValuesRecordC : public FSValuesRecordC<NVALUES> {
    static_assert(NTEXTS >= 1 && NTEXTS <= FSValueRecordC::MAX_TEXTS);

public:
    const char* getText1() const { return FSValueRecordC::text<1>(); }
    const char* getText2() const requires(NTEXTS >= 2) { return FSValueRecordC::text<2>(); }
    void setText1(const char* i_pText) { FSValueRecordC::setText<1>(i_pText); }
    void setText2(const char* i_pText) requires(NTEXTS >= 2) { FSValueRecordC::setText<2>(i_pText); }

protected:
    using FSValuesRecordC<NVALUES>::FSValuesRecordC;
};

// A point id (text 1) with its coordinates E, N and H (values 1 to 3).
class FSCoordPointRecordC : public FSValueRecordC {
public:
    const char* getPtId() const { return text<1>(); }
    double getEast() const { return value<1>(); }
    double getNorth() const { return value<2>(); }
    double getHeight() const { return value<3>(); }
    void setPtId(const char* i_pPtId) { setText<1>(i_pPtId); }
    void setEast(double i_dEast) { setValue<1>(i_dEast); }
    void setNorth(double i_dNorth) { setValue<2>(i_dNorth); }
    void setHeight(double i_dHeight) { setValue<3>(i_dHeight); }

protected:
    using FSValueRecordC::FSValueRecordC;
};
