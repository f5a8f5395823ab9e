/*
 * Checks conversion between the value types of Variant and calls to methods through a dispatch
 * table. A table of cases drives changeType first, followed by tests of null text, text by
 * reference and reads of the wrong type. Toy then stands in for a scriptable object: a call by
 * name is resolved to an id, the arguments are converted to the declared parameter types, the
 * handler runs, and its result is converted to the declared result type. Misuse that is a
 * programming error is seen through the count of failed assertions and the debug text, while a
 * refused call is seen through its status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "plat/automation.h"
#include "plat/utf16.h"
#include "support/debug_fixture.h"
#include "support/test_name.h"

namespace plat {

// Readable values in failure messages.
void PrintTo(const Variant& i_value, std::ostream* o_stream)
{
    *o_stream << varTypeName(i_value.type());
    // Each reader is used only for its own type, because reading a Variant as another type asserts
    // and would add to the counts that some tests compare. Types without a case print their name
    // alone.
    switch (i_value.type()) {
    case VarType::I2: *o_stream << ' ' << i_value.i2(); break;
    case VarType::I4: *o_stream << ' ' << i_value.i4(); break;
    case VarType::Bool: *o_stream << ' ' << (i_value.boolean() ? "TRUE" : "FALSE"); break;
    // Null and empty text both read as empty through bstr(), so null is printed as a word to tell
    // the two apart in a message.
    case VarType::Bstr:
        *o_stream << (i_value.isNullBstr() ? " null" : " \"" + utf16ToUtf8(i_value.bstr()) + "\"");
        break;
    default: break;
    }
}

} // namespace plat

namespace {

using plat::Arguments;
using plat::AutoStatus;
using plat::Variant;
using plat::VarType;

// ------------------------------------------------------------------ coercion

using support::testNameOf;

// One conversion and its outcome. For a status other than Ok the expected value is not looked at,
// so those cases leave it as {}.
struct CoercionCase {
    // Also turned into the name of the generated test, so two cases must not end up with the same
    // name.
    const char* what;
    Variant input;
    VarType to;
    AutoStatus status;
    Variant expected;
};

// GoogleTest would otherwise show the raw bytes of the structure when it prints a parameter.
void PrintTo(const CoercionCase& i_case, std::ostream* o_stream)
{
    *o_stream << i_case.what;
}

class Coercion : public support::QuietTest, public ::testing::WithParamInterface<CoercionCase> {};

TEST_P(Coercion, ConvertsAsAutomationDoes)
{
    const CoercionCase& c = GetParam();
    Variant out;
    EXPECT_EQ(plat::changeType(c.input, c.to, out), c.status) << c.what;
    // After a refused conversion the content of out is not judged, so this test promises nothing
    // about it.
    if (c.status == AutoStatus::Ok) {
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// The range cases sit on the limits: 32767 fits an I2, while 32768 and -32769 are one step
// outside. The text 2.5 gives 2 where rounding away from zero would give 3, and -3.5 gives -4
// where cutting off would give -3. "1e6" reads as a number first and therefore overflows, unlike
// "12a", which is a type mismatch. A missing argument takes the default of its target, 0 or empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Coercion,
    ::testing::Values(
        CoercionCase{"I2 widens to I4", Variant(int16_t{-5}), VarType::I4, AutoStatus::Ok, Variant(int32_t{-5})},
        CoercionCase{"I4 in range narrows to I2", Variant(int32_t{32767}), VarType::I2, AutoStatus::Ok,
                     Variant(int16_t{32767})},
        CoercionCase{"I4 out of range for I2", Variant(int32_t{32768}), VarType::I2, AutoStatus::Overflow, {}},
        CoercionCase{"I4 below range for I2", Variant(int32_t{-32769}), VarType::I2, AutoStatus::Overflow, {}},
        CoercionCase{"TRUE is minus one", Variant(true), VarType::I2, AutoStatus::Ok, Variant(int16_t{-1})},
        CoercionCase{"number to BOOL", Variant(int32_t{7}), VarType::Bool, AutoStatus::Ok, Variant(true)},
        CoercionCase{"text to I4", Variant(u" 1234 "), VarType::I4, AutoStatus::Ok, Variant(int32_t{1234})},
        CoercionCase{"text with plus sign", Variant(u"+12"), VarType::I2, AutoStatus::Ok, Variant(int16_t{12})},
        CoercionCase{"half rounds to even, down", Variant(u"2.5"), VarType::I4, AutoStatus::Ok, Variant(int32_t{2})},
        CoercionCase{"half rounds to even, up", Variant(u"-3.5"), VarType::I4, AutoStatus::Ok, Variant(int32_t{-4})},
        CoercionCase{"text too large for I2", Variant(u"1e6"), VarType::I2, AutoStatus::Overflow, {}},
        CoercionCase{"text that is no number", Variant(u"12a"), VarType::I4, AutoStatus::TypeMismatch, {}},
        CoercionCase{"empty text is no number", Variant(u""), VarType::I4, AutoStatus::TypeMismatch, {}},
        CoercionCase{"infinity is no number", Variant(u"inf"), VarType::I4, AutoStatus::TypeMismatch, {}},
        CoercionCase{"two signs", Variant(u"+-3"), VarType::I4, AutoStatus::TypeMismatch, {}},
        CoercionCase{"text True to BOOL", Variant(u"true"), VarType::Bool, AutoStatus::Ok, Variant(true)},
        CoercionCase{"number to text", Variant(int32_t{-70000}), VarType::Bstr, AutoStatus::Ok, Variant(u"-70000")},
        CoercionCase{"BOOL to text", Variant(true), VarType::Bstr, AutoStatus::Ok, Variant(u"-1")},
        CoercionCase{"null text stays null", Variant::nullBstr(), VarType::Bstr, AutoStatus::Ok, Variant::nullBstr()},
        CoercionCase{"missing argument to I4 is 0", Variant(), VarType::I4, AutoStatus::Ok, Variant(int32_t{0})},
        CoercionCase{"missing argument to BSTR is empty", Variant(), VarType::Bstr, AutoStatus::Ok, Variant(u"")},
        CoercionCase{"object to number", Variant(std::shared_ptr<plat::Dispatch>()), VarType::I4,
                     AutoStatus::TypeMismatch, {}},
        CoercionCase{"number to object", Variant(int32_t{1}), VarType::Dispatch, AutoStatus::TypeMismatch, {}},
        CoercionCase{"by-value text for a by-reference parameter", Variant(u"x"), VarType::BstrRef,
                     AutoStatus::TypeMismatch, {}},
        CoercionCase{"null reference read by value", Variant::byRef(nullptr), VarType::Bstr, AutoStatus::TypeMismatch,
                     {}}),
    [](const auto& i_info) { return testNameOf(i_info.param.what); });

TEST(VariantValue, NullTextDiffersFromEmptyTextButReadsAsEmpty)
{
    const Variant none = Variant::nullBstr();
    const Variant empty(u"");
    EXPECT_TRUE(none.isNullBstr());
    EXPECT_FALSE(empty.isNullBstr());
    EXPECT_NE(none, empty);
    EXPECT_EQ(none.bstr(), u"");
    // A null character pointer still makes a text value, not an Empty one. The cast gives the null
    // a pointer type from which the constructor can be chosen.
    EXPECT_EQ(Variant(static_cast<const char16_t*>(nullptr)).type(), VarType::Bstr);
}

TEST(VariantValue, ByReferenceTextIsReadThroughTheReference)
{
    std::u16string text = u"42";
    Variant out;
    const Variant ref = Variant::byRef(&text);
    // Changed after the reference was taken: the conversion below must give 43, so the text is
    // read at the time of the conversion and not when the Variant is made.
    text = u"43";
    ASSERT_EQ(plat::changeType(ref, VarType::I2, out), AutoStatus::Ok);
    EXPECT_EQ(out.i2(), 43);
    // Converting a reference to a reference keeps the caller's address, which is what lets a
    // method write its answer into the caller's string.
    ASSERT_EQ(plat::changeType(ref, VarType::BstrRef, out), AutoStatus::Ok);
    EXPECT_EQ(out.bstrRef(), &text);
}

class VariantMisuse : public support::QuietTest {};

TEST_F(VariantMisuse, ReadingAnotherTypeAssertsAndGivesADefault)
{
    // The readers do not convert: the 5 held as I4 reads as 0 through i2(), although it would fit.
    // The three wrong reads must give three failed assertions, no more and no fewer.
    const Variant number(int32_t{5});
    EXPECT_EQ(number.i2(), 0);
    EXPECT_EQ(number.bstr(), u"");
    EXPECT_EQ(number.dispatch(), nullptr);
    EXPECT_EQ(plat::assertFailures(), 3);
}

// ------------------------------------------------------------- dispatch table

// The shape of a layout object's interface: numbered methods with I2, I4,
// BSTR and BSTR-by-reference parameters and BOOL, I4, BSTR or no results.
class Toy : public plat::TableDispatch<Toy> {
public:
    static const plat::DispatchTable<Toy>& dispatchTable();

    // The arguments of the latest Place call in order; still empty means that its handler has not
    // run.
    std::vector<int> placed;
    std::u16string name = u"toy";
    // Shows that the Clear handler ran, which its empty result cannot.
    int clears = 0;
    std::shared_ptr<Toy> child;
};

// An entry gives name, id, parameter types, declared result type and handler. The table is a local
// static, so it is built on first use and shared by all Toy objects; state therefore belongs in
// the object passed to the handler. Handlers can read their arguments directly, since count and
// types have been settled before they run.
const plat::DispatchTable<Toy>& Toy::dispatchTable()
{
    using enum VarType;
    static const plat::DispatchTable<Toy> s_table{
        {"SetName", 1, {Bstr}, Bool,
         [](Toy& t, const Arguments& a) {
             // Null is refused before the name is touched, while empty text is a valid name.
             if (a[0].isNullBstr()) {
                 return Variant(false);
             }
             t.name = a[0].bstr();
             return Variant(true);
         }},
        {"Name", 2, {}, Bstr, [](Toy& t, const Arguments&) { return Variant(t.name); }},
        {"Clear", 3, {}, Empty,
         [](Toy& t, const Arguments&) {
             ++t.clears;
             return Variant(true);  // a method without result gives none, whatever it returns
         }},
        {"Place", 5, {I4, I4, I4, I2, I2, I2, I2, I2}, Bool,
         [](Toy& t, const Arguments& a) {
             t.placed.clear();
             // The split at 3 follows the declared types, three I4 and then five I2. Using the
             // other reader for an argument would assert and give 0.
             for (size_t i = 0; i < 3; ++i) {
                 t.placed.push_back(a[i].i4());
             }
             for (size_t i = 3; i < a.size(); ++i) {
                 t.placed.push_back(a[i].i2());
             }
             return Variant(true);
         }},
        {"Fetch", 8, {I2, BstrRef}, Bool,
         [](Toy&, const Arguments& a) {
             // A null reference passes the argument conversion, so the handler itself has to look
             // before it writes. With a valid one, row number 3 becomes the character '0' + 3 and
             // the text "cell 3".
             if (a[1].bstrRef() == nullptr) {
                 return Variant(false);
             }
             *a[1].bstrRef() = u"cell " + std::u16string(1, static_cast<char16_t>(u'0' + a[0].i2()));
             return Variant(true);
         }},
        {"Reverse", 9, {BstrRef}, Bool,
         [](Toy&, const Arguments& a) {
             std::u16string& text = *a[0].bstrRef();
             // The range is first made into a string of its own, so the text can be assigned from
             // its own characters in reverse.
             text.assign(text.rbegin(), text.rend());
             return Variant(true);
         }},
        {"Count", 10, {}, I4, [](Toy& t, const Arguments&) { return Variant(int16_t(t.placed.size())); }},
        {"Child", 11, {}, Dispatch,
         [](Toy& t, const Arguments&) {
             // Made on the first call and kept, so later calls hand out the same object.
             if (!t.child) {
                 t.child = std::make_shared<Toy>();
                 t.child->name = u"child";
             }
             // The cast to the base interface makes this a Dispatch value that shares ownership
             // with the member.
             return Variant(std::shared_ptr<plat::Dispatch>(t.child));
         }},
    };
    return s_table;
}

// Calls go through the base interface, as those of an outside caller would, while m_toy lets a
// test look at what the handler did.
class DispatchCall : public support::QuietTest {
protected:
    std::shared_ptr<Toy> m_toy = std::make_shared<Toy>();
    // Bound to the object of m_toy, so it must be declared after it and must not be used once
    // m_toy is released.
    plat::Dispatch& m_object = *m_toy;
};

TEST_F(DispatchCall, NamesAreFoundWithoutRegardToCase)
{
    plat::DispId id = 0;
    EXPECT_EQ(m_object.getIdsOfNames("PLACE", id), AutoStatus::Ok);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(m_object.getIdsOfNames("setname", id), AutoStatus::Ok);
    EXPECT_EQ(id, 1);
    // A name has to match in full; the beginning of "SetName" is not enough.
    EXPECT_EQ(m_object.getIdsOfNames("SetNam", id), AutoStatus::UnknownName);
    EXPECT_EQ(m_object.invokeByName("Nope", {}).status, AutoStatus::UnknownName);
}

TEST_F(DispatchCall, EightArgumentsByNameReachTheMethodWithConvertedValues)
{
    // Several arguments differ from their parameter on purpose: the text "1" must arrive as the I4
    // 1, the I4 255 as an I2, and TRUE as -1.
    const Arguments args{int32_t{9}, int32_t{0}, u"1", int32_t{255}, int16_t{0}, int16_t{8}, true, int32_t{1005}};
    const plat::InvokeResult result = m_object.invokeByName("place", args);
    ASSERT_EQ(result.status, AutoStatus::Ok);
    EXPECT_EQ(result.value, Variant(true));
    EXPECT_EQ(m_toy->placed, (std::vector<int>{9, 0, 1, 255, 0, 8, -1, 1005}));
}

TEST_F(DispatchCall, CallsByIdGiveTheDeclaredResultTypes)
{
    EXPECT_EQ(m_object.invoke(1, {u"bench"}).value, Variant(true));
    EXPECT_EQ(m_object.invoke(2, {}).value, Variant(u"bench"));
    // The handler answers an I2; the declared I4 is what the caller sees.
    EXPECT_EQ(m_object.invoke(10, {}).value, Variant(int32_t{0}));
    // The handler returns TRUE, yet the declared type Empty wins and the caller gets no value; the
    // counter proves that the handler ran.
    const plat::InvokeResult cleared = m_object.invoke(3, {});
    EXPECT_TRUE(cleared.ok());
    EXPECT_EQ(cleared.value.type(), VarType::Empty);
    EXPECT_EQ(m_toy->clears, 1);
}

TEST_F(DispatchCall, NullTextReachesTheMethodAsNull)
{
    // The call itself is carried out and the refusal comes from the handler. If null were turned
    // into empty text on the way, the answer would be TRUE.
    EXPECT_EQ(m_object.invoke(1, {Variant::nullBstr()}).value, Variant(false));
    EXPECT_EQ(m_object.invoke(1, {u""}).value, Variant(true));
    EXPECT_EQ(m_toy->name, u"");
}

TEST_F(DispatchCall, ByReferenceTextCarriesOutAndInOutValues)
{
    // Starts with other content, so the comparison shows that the method replaced it.
    std::u16string out = u"old";
    EXPECT_EQ(m_object.invokeByName("Fetch", {int32_t{3}, Variant::byRef(&out)}).value, Variant(true));
    EXPECT_EQ(out, u"cell 3");

    std::u16string text = u"abc";
    EXPECT_TRUE(m_object.invokeByName("Reverse", {Variant::byRef(&text)}).ok());
    EXPECT_EQ(text, u"cba");

    // Null is accepted for a by-reference parameter, so this FALSE is the handler's answer and not
    // a refused call.
    EXPECT_EQ(m_object.invokeByName("Fetch", {int32_t{3}, Variant::byRef(nullptr)}).value, Variant(false));
}

TEST_F(DispatchCall, RefusedCallsSayWhyAndDoNotRunTheMethod)
{
    struct Case {
        const char* what;
        plat::DispId id;
        Arguments args;
        AutoStatus status;
        // Index of the offending argument counted from 0, or -1 when the fault lies in the id or
        // the number of arguments. For 40000 in fourth place it is 3.
        int argError;
    };
    std::u16string text = u"x";
    const Case cases[] = {
        {"unknown id", 4, {}, AutoStatus::MemberNotFound, -1},
        {"seven arguments for eight", 5, {1, 2, 3, 4, 5, 6, 7}, AutoStatus::BadParamCount, -1},
        {"nine arguments for eight", 5, {1, 2, 3, 4, 5, 6, 7, 8, 9}, AutoStatus::BadParamCount, -1},
        {"I2 parameter overflows", 5, {1, 2, 3, 40000, 5, 6, 7, 8}, AutoStatus::Overflow, 3},
        {"text that is no number", 5, {1, u"two", 3, 4, 5, 6, 7, 8}, AutoStatus::TypeMismatch, 1},
        {"by-value text for BSTR*", 9, {u"abc"}, AutoStatus::TypeMismatch, 0},
        {"by-reference text where a number is due", 8, {Variant::byRef(&text), Variant::byRef(&text)},
         AutoStatus::TypeMismatch, 0},
    };
    for (const Case& c : cases) {
        const plat::InvokeResult result = m_object.invoke(c.id, c.args);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.argError, c.argError) << c.what;
        // A refused call must not carry a value that could be taken for an answer.
        EXPECT_EQ(result.value.type(), VarType::Empty) << c.what;
    }
    // Place fills this list, so it would show a call that ran after its first arguments had been
    // converted. The text checked next does the same for Fetch and Reverse.
    EXPECT_TRUE(m_toy->placed.empty());
    EXPECT_EQ(text, u"x");
}

TEST_F(DispatchCall, ObjectResultIsCallableAndShared)
{
    const plat::InvokeResult result = m_object.invokeByName("Child", {});
    ASSERT_EQ(result.value.type(), VarType::Dispatch);
    std::shared_ptr<plat::Dispatch> child = result.value.dispatch();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->invokeByName("Name", {}).value, Variant(u"child"));
    // Releases the parent and with it the parent's hold on the child. From here on m_object refers
    // to a destroyed object, so the rest of the test uses only child.
    m_toy.reset();
    EXPECT_EQ(child->invokeByName("Name", {}).value, Variant(u"child")) << "the caller's reference keeps it alive";
}

TEST_F(DispatchCall, TableWithClashingNamesOrIdsAsserts)
{
    // Building the table is enough to raise the assertions. "Go" and "GO" are one name when case
    // is ignored, and "Stop" repeats id 2, which makes two.
    const plat::DispatchTable<Toy> clashing{
        {"Go", 1, {}, VarType::Empty, [](Toy&, const Arguments&) { return Variant(); }},
        {"GO", 2, {}, VarType::Empty, [](Toy&, const Arguments&) { return Variant(); }},
        {"Stop", 2, {}, VarType::Empty, [](Toy&, const Arguments&) { return Variant(); }},
    };
    EXPECT_EQ(plat::assertFailures(), 2);
    EXPECT_NE(m_debug.text().find("'Go' and 'GO' clash"), std::string::npos);
}

TEST_F(DispatchCall, HandlerResultOfTheWrongTypeAsserts)
{
    // This text cannot become an I4, unlike the I2 that Count returns, which is widened. The fault
    // is the handler's and not the caller's, so it is asserted.
    const plat::DispatchTable<Toy> wrong{
        {"Get", 1, {}, VarType::I4, [](Toy&, const Arguments&) { return Variant(u"not a number"); }},
    };
    Toy toy;
    // Invoked on the table itself, since the object's own invoke would use the regular table of
    // Toy.
    const plat::InvokeResult result = wrong.invoke(toy, 1, {});
    EXPECT_EQ(plat::assertFailures(), 1);
    EXPECT_EQ(result.value.type(), VarType::Empty);
    EXPECT_NE(m_debug.text().find("Get returned BSTR for a I4 result"), std::string::npos);
}

} // namespace
