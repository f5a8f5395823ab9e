// The MMI's event queue.
#include <gtest/gtest.h>

#include <memory>

#include "lib_mmi/evtque.h"
#include "lib_mmi/keyevt.h"
#include "lib_mmi/mmi.h"
#include "lib_mmi/olmetevt.h"
#include "lib_mmi/timerevt.h"
#include "mmi/mmi_fixture.h"

namespace mmitest {
namespace {

using EventQueueTest = MmiTest;

// Fills the ring to its four slots and compares pointers, so it shows that the queue hands back
// the very objects it was given. After get the event belongs to the caller, hence the delete in
// the loop.
TEST_F(EventQueueTest, FourEventsComeBackInOrderAndTheRingIsEmptyAfterwards)
{
    EventQueueC queue;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(nullptr, queue.get());
    EXPECT_EQ(nullptr, queue.peek());

    EventC* const sent[] = {new KeyEvtC(KeyEvtC::KC_1), new TimerEvtC(3), new OlmetEvtC(OlmetEvtC::ST_SHUTDOWN),
                            new KeyEvtC(KeyEvtC::KC_2)};
    for (EventC* pEvt : sent) {
        ASSERT_TRUE(queue.put(pEvt));
    }
    EXPECT_TRUE(queue.isFull());
    EXPECT_EQ(sent[0], queue.peek()) << "peek does not take it out";
    EXPECT_EQ(4, queue.getCount());
    for (EventC* pEvt : sent) {
        EXPECT_EQ(pEvt, queue.get());
        delete pEvt;
    }
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_TRUE(queue.isValid());
}

TEST_F(EventQueueTest, RingWrapsAroundItsEndWithoutLosingOrder)
{
    EventQueueC queue;
    // Three rounds of put three, take two, so head and tail pass slot 3.
    std::unique_ptr<EventC> taken;
    KeyEvtC::CodeT nextPut = KeyEvtC::KC_0;
    KeyEvtC::CodeT nextGet = KeyEvtC::KC_0;
    // Round one puts codes 0 to 3 and takes 0 and 1. Round two puts 4 and 5 and takes 2 and 3,
    // round three puts 6 and 7 and takes 4 and 5. The drain below finds 6 and 7, so both counters
    // end eight above KC_0.
    for (int round = 0; round < 3; ++round) {
        while (!queue.isFull()) {
            ASSERT_TRUE(queue.put(new KeyEvtC(nextPut++)));
        }
        for (int i = 0; i < 2; ++i) {
            taken.reset(queue.get());
            ASSERT_NE(nullptr, taken);
            EXPECT_EQ(nextGet++, static_cast<KeyEvtC*>(taken.get())->getCode());
            // Deleted at once, because the pool has no more room than the queue: the next round
            // can only allocate what was given back here.
            taken.reset();
        }
    }
    while (EventC* pEvt = queue.get()) {
        EXPECT_EQ(nextGet++, static_cast<KeyEvtC*>(pEvt)->getCode());
        delete pEvt;
    }
    EXPECT_EQ(nextPut, nextGet);
}

TEST_F(EventQueueTest, RefusedEventStaysWithTheCaller)
{
    EventQueueC queue;
    for (int i = 0; i < EventQueueC::EVQ_MAX_ELEMENTS; ++i) {
        ASSERT_TRUE(queue.put(new KeyEvtC(KeyEvtC::KC_5)));
    }
    // The pool is as big as the queue: the fifth event is one the caller
    // holds elsewhere.
    KeyEvtC fifth(KeyEvtC::KC_6);
    // The fifth event lives on the stack, so a queue that kept it would later hand out an object
    // nobody may delete. A refusal returns false, raises one assertion and leaves the four stored
    // events alone.
    EXPECT_FALSE(queue.put(&fifth));
    EXPECT_EQ(1, takeAssertFailures());
    EXPECT_TRUE(fifth.isValid());
    EXPECT_EQ(4, queue.getCount());

    EXPECT_FALSE(queue.put(nullptr));
    EXPECT_EQ(1, takeAssertFailures());
    while (EventC* pEvt = queue.get()) {
        delete pEvt;
    }
}

// A key event that tells when it is deleted.
class LoggedKeyEvtC : public KeyEvtC {
public:
    // The counter belongs to the test and must outlive the event, since the destructor writes
    // through the pointer.
    explicit LoggedKeyEvtC(int* io_pDeleted) : KeyEvtC(KC_ESC), m_pDeleted(io_pDeleted) {}
    ~LoggedKeyEvtC() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

TEST_F(EventQueueTest, MmiOwnsOneQueueWhileItIsUpAndDropsWhatIsLeftInIt)
{
    EventQueueC* const pQueue = MmiC::getEventQueue();
    ASSERT_NE(nullptr, pQueue);
    EXPECT_TRUE(pQueue->isEmpty());
    int deleted = 0;
    // From a successful put on, the queue owns the event, so the test deletes neither of the two.
    ASSERT_TRUE(pQueue->put(new LoggedKeyEvtC(&deleted)));
    ASSERT_TRUE(pQueue->put(new LoggedKeyEvtC(&deleted)));

    MmiC::shutDown();
    EXPECT_EQ(2, deleted) << "returned to the pool before it went down";
    EXPECT_EQ(nullptr, MmiC::getEventQueue());
    // The second start gives a queue without leftovers, and the event pool has no chunk in use.
    ASSERT_TRUE(MmiC::startUp());
    EXPECT_TRUE(MmiC::getEventQueue()->isEmpty());
    EXPECT_EQ(0, usedChunks(EventC::s_pool));
}

} // namespace
} // namespace mmitest
