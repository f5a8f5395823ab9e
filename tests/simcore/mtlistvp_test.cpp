/*
 * Checks a pointer list that threads share: a producer appends, a reader takes from the head, and
 * the list's event is set while at least one element is there. A waiting reader relies on that tie
 * between content and event, so the tests look at the event again after removals. The plain list
 * holds foreign pointers and deletes none of them, while the record list takes unique_ptrs and
 * owns its elements.
 */
#include <gtest/gtest.h>

#include "quarlo/mtlistvp.h"

namespace {

TEST(MTPtrList, TakesInPostingOrderAndSignalsExactlyWhileNotEmpty)
{
    CMTPtrList list;
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.GetEvent().isSet());

    list.AddTail(&a);
    EXPECT_TRUE(list.GetEvent().isSet());
    list.AddTail(&b);
    list.AddTail(&c);
    EXPECT_EQ(list.GetCount(), 3);

    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_TRUE(list.GetEvent().isSet());
    EXPECT_EQ(list.RemoveHead(), &b);
    EXPECT_EQ(list.RemoveHead(), &c);
    EXPECT_FALSE(list.GetEvent().isSet());
    EXPECT_EQ(list.RemoveHead(), nullptr);
}

TEST(MTPtrList, RemoveAllEmptiesWithoutDeletingAndClearsTheEvent)
{
    CMTPtrList list;
    int a = 1, b = 2;
    list.AddTail(&a);
    list.AddTail(&b);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.GetEvent().isSet());
    // The elements are the caller's: still there to be read.
    EXPECT_EQ(a + b, 3);
}

TEST(MTPtrList, HeadTailAndBothEndsWork)
{
    CMTPtrList list;
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    list.AddTail(&b);
    list.AddHead(&a);
    list.AddTail(&c);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &c);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_EQ(list.RemoveTail(), &b);
    EXPECT_EQ(list.RemoveTail(), &a);
    EXPECT_FALSE(list.GetEvent().isSet());
}

TEST(MTPtrList, PositionsWalkTheListAndFindSearchesAfterAStart)
{
    CMTPtrList list;
    int a = 0, b = 0;
    EXPECT_FALSE(list.GetHeadPosition().has_value());
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);

    std::vector<void*> walked;
    // GetNext returns the element and moves pos on. Behind the last element pos is empty, which
    // ends the loop.
    for (CMTPtrList::Position pos = list.GetHeadPosition(); pos;) {
        walked.push_back(list.GetNext(pos));
    }
    EXPECT_EQ(walked, (std::vector<void*>{&a, &b, &a}));

    CMTPtrList::Position first = list.Find(&a);
    ASSERT_TRUE(first.has_value());
    // The search begins behind the start position, not at it: from the first element it finds the
    // third, and from there nothing.
    CMTPtrList::Position second = list.Find(&a, first);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(list.Find(&a, second).has_value());
    int absent = 0;
    EXPECT_FALSE(list.Find(&absent).has_value());
}

TEST(MTPtrList, WaitingReadGetsARecordPostedByAnotherThread)
{
    CMTPtrList list;
    int a = 0;
    plat::Event waiting;
    void* taken = nullptr;
    auto reader = plat::WorkerThread::start([&] {
        // Set just before the read, so that the post comes when the reader is at or near its wait.
        // If the post wins the race, the read finds the element at once and the result is the
        // same.
        waiting.set();
        taken = list.RemoveHead(plat::WAIT_FOREVER);
        return 0;
    });
    ASSERT_NE(reader, nullptr);
    waiting.wait(plat::WAIT_FOREVER);
    list.AddTail(&a);
    ASSERT_TRUE(reader->join(plat::WAIT_FOREVER));
    EXPECT_EQ(taken, &a);
    EXPECT_FALSE(list.GetEvent().isSet());
}

TEST(MTPtrList, AutoResetListStaysSignalledWhileElementsRemain)
{
    CMTPtrList list(10, false);
    int a = 0, b = 0;
    list.AddTail(&a);
    list.AddTail(&b);
    // The read's wait consumes the event; the list sets it again.
    EXPECT_EQ(list.RemoveHead(0), &a);
    EXPECT_TRUE(list.GetEvent().isSet());
    EXPECT_EQ(list.RemoveHead(0), &b);
    EXPECT_FALSE(list.GetEvent().isSet());
}

TEST(MTPtrList, AddTailUnlessAndRemoveIfWorkInOneStep)
{
    CMTPtrList list;
    int a = 1, b = 2, c = 1;
    auto equalsOne = [](const void* i_element) { return *static_cast<const int*>(i_element) == 1; };
    EXPECT_TRUE(list.AddTailUnless(&a, equalsOne));
    // c has another address but the same value as a, so the refusal shows that the condition looks
    // at what the elements contain.
    EXPECT_FALSE(list.AddTailUnless(&c, equalsOne));
    list.AddTail(&b);
    EXPECT_EQ(list.GetCount(), 2);

    EXPECT_EQ(list.RemoveIf(equalsOne), std::vector<void*>{&a});
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.RemoveIf([](const void*) { return true; }).size(), 1u);
    EXPECT_FALSE(list.GetEvent().isSet());
}

struct CountedRecord {
    explicit CountedRecord(int& io_alive) : m_alive(io_alive) { ++m_alive; }
    ~CountedRecord() { --m_alive; }
    int& m_alive;
};

TEST(MTRecordList, DeletesWhatItStillHoldsWhenItGoes)
{
    int alive = 0;
    {
        CMTRecordList<CountedRecord> list;
        list.put(std::make_unique<CountedRecord>(alive));
        list.put(std::make_unique<CountedRecord>(alive));
        list.put(std::make_unique<CountedRecord>(alive));
        EXPECT_EQ(alive, 3);
        // take moves one record out to the test, so eraseIf finds two left and destroys them:
        // three alive become one. taken frees the last at the end of the block.
        std::unique_ptr<CountedRecord> taken = list.take();
        EXPECT_EQ(list.eraseIf([&](const CountedRecord&) { return true; }), 2u);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
