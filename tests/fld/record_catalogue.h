// Describes every record type by the accessors of its fields, so that one
// driver can fill a record, store it, read it back through the factory and
// compare every field. Each field gets a value of its own, made from its
// place in the list: texts of exactly sixteen characters, negative shorts,
// byte-sized negative ints where a byte stores them.
#pragma once

#include "lib_mmi/datetime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "lib_fld/fs_trv.h"

namespace fldtest {

inline std::string sampleText(int i_nSeed)
{
    std::string text = "F" + std::to_string(i_nSeed);
    text.resize(FSItemC::MAX_TEXT, static_cast<char>('a' + i_nSeed % 26));
    return text;
}

template <class T>
struct Sample;

template <>
struct Sample<const char*> {
    explicit Sample(int i_nSeed) : m_value(sampleText(i_nSeed)) {}
    const char* arg() const { return m_value.c_str(); }
    void expect(const char* i_pGot, const std::string& i_what) const
    {
        ASSERT_NE(nullptr, i_pGot) << i_what;
        EXPECT_EQ(m_value, i_pGot) << i_what;
    }
    std::string m_value;
};

template <>
struct Sample<double> {
    // Exact in binary, distinct per field, and small enough for an angle.
    explicit Sample(int i_nSeed) : m_value(i_nSeed * 0.25 + 0.125) {}
    double arg() const { return m_value; }
    void expect(double i_dGot, const std::string& i_what) const { EXPECT_EQ(m_value, i_dGot) << i_what; }
    double m_value;
};

template <class T>
    requires std::is_integral_v<T>
struct Sample<T> {
    static T make(int i_nSeed)
    {
        if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            return static_cast<T>(-531 * i_nSeed);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            // Counts, data types and element types are stored as one byte.
            return i_nSeed - 60;
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            // The point class is stored as one byte.
            return static_cast<T>(200 + i_nSeed);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            // The measurement kind keeps two bits.
            return static_cast<T>(1 + i_nSeed % 3);
        } else {
            return static_cast<T>(i_nSeed);
        }
    }
    explicit Sample(int i_nSeed) : m_value(make(i_nSeed)) {}
    T arg() const { return m_value; }
    template <class G>
    void expect(G i_got, const std::string& i_what) const
    {
        EXPECT_EQ(static_cast<long long>(m_value), static_cast<long long>(i_got)) << i_what;
    }
    T m_value;
};

template <>
struct Sample<DateTimeC> {
    // Any 32-bit value is kept as it stands, valid date or not.
    explicit Sample(int i_nSeed) : m_value(static_cast<DateTimeC::TimeT>(0x36000000 + i_nSeed)) {}
    DateTimeC arg() const { return m_value; }
    void expect(const DateTimeC& i_got, const std::string& i_what) const
    {
        EXPECT_EQ(m_value.getValue(), i_got.getValue()) << i_what;
    }
    DateTimeC m_value;
};

template <>
struct Sample<FSPointDataC> {
    explicit Sample(int i_nSeed)
    {
        m_value.setPtId(sampleText(i_nSeed).c_str());
        m_value.setCode(sampleText(i_nSeed + 50).c_str());
        m_value.setEast(i_nSeed + 0.5);
        m_value.setNorth(i_nSeed + 1.5);
        m_value.setHeight(i_nSeed + 2.5);
    }
    const FSPointDataC& arg() const { return m_value; }
    void expect(const FSPointDataC& i_got, const std::string& i_what) const
    {
        EXPECT_STREQ(m_value.getPtId(), i_got.getPtId()) << i_what;
        EXPECT_STREQ(m_value.getCode(), i_got.getCode()) << i_what;
        EXPECT_EQ(m_value.getEast(), i_got.getEast()) << i_what;
        EXPECT_EQ(m_value.getNorth(), i_got.getNorth()) << i_what;
        EXPECT_EQ(m_value.getHeight(), i_got.getHeight()) << i_what;
    }
    FSPointDataC m_value;
};

// One field of a record: how to give it the value of a seed and how to check
// that a record holds it. Fields without a getter are only set; the driver
// still sees them through the stored bytes.
template <class R>
struct FieldT {
    std::string m_name;
    std::function<void(R&, int)> m_set;
    std::function<void(const R&, int)> m_check;
};

template <class R>
using FieldsT = std::vector<FieldT<R>>;

template <class R, class CS, class SR, class P, class CG, class G>
FieldsT<R> field(const char* i_pName, SR (CS::*i_set)(P), G (CG::*i_get)() const)
{
    using V = std::remove_cvref_t<P>;
    const std::string name = i_pName;
    return {{name, [i_set](R& io_r, int i_nSeed) { (io_r.*i_set)(Sample<V>(i_nSeed).arg()); },
             [i_get, name](const R& i_r, int i_nSeed) { Sample<V>(i_nSeed).expect((i_r.*i_get)(), name); }}};
}

template <class R, class CS, class SR, class P>
FieldsT<R> field(const char* i_pName, SR (CS::*i_set)(P), std::nullptr_t)
{
    using V = std::remove_cvref_t<P>;
    return {{i_pName, [i_set](R& io_r, int i_nSeed) { (io_r.*i_set)(Sample<V>(i_nSeed).arg()); }, {}}};
}

// Fields set and read by an index, from i_nFirst to below i_nEnd.
template <class R, class CS, class SR, class I, class P, class CG, class G, class I2>
FieldsT<R> indexed(const char* i_pName, SR (CS::*i_set)(I, P), G (CG::*i_get)(I2) const, int i_nFirst, int i_nEnd)
{
    using V = std::remove_cvref_t<P>;
    FieldsT<R> fields;
    for (int index = i_nFirst; index < i_nEnd; ++index) {
        const std::string name = std::string(i_pName) + "[" + std::to_string(index) + "]";
        fields.push_back({name,
                          [i_set, index](R& io_r, int i_nSeed) {
                              (io_r.*i_set)(static_cast<I>(index), Sample<V>(i_nSeed).arg());
                          },
                          [i_get, index, name](const R& i_r, int i_nSeed) {
                              Sample<V>(i_nSeed).expect((i_r.*i_get)(static_cast<I2>(index)), name);
                          }});
    }
    return fields;
}

template <class R>
FieldsT<R> custom(const char* i_pName, std::function<void(R&, int)> i_set, std::function<void(const R&, int)> i_check)
{
    return {{i_pName, std::move(i_set), std::move(i_check)}};
}

template <class R>
FieldsT<R> joined(std::initializer_list<FieldsT<R>> i_parts)
{
    FieldsT<R> all;
    for (const FieldsT<R>& part : i_parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace fldtest

// Inside a record description R names the record class.
#define FIELD(set, get) fldtest::field<R>(#set, &R::set, &R::get)
#define SET_ONLY(set) fldtest::field<R>(#set, &R::set, nullptr)
#define INDEXED(set, get, first, end) fldtest::indexed<R>(#set, &R::set, &R::get, first, end)
