// Holder of the MMI's static objects, and the one place where they are
// built and torn down.
//
// The objects depend on each other (the factories keep a pointer to the UI
// description, every pool must exist before the first object of its class),
// so they are built in one fixed order before the root and the programs
// start, and torn down in reverse order after the onboard software has
// ended; each pool writes its report then.
#pragma once

class EventQueueC;

class MmiC {
public:
    MmiC() = delete;

    // Builds the start-up objects; false when they were up already.
    static bool startUp();
    // Tears them down in reverse order; nothing when they are down.
    static void shutDown();
    static bool isUp() { return s_bUp; }

    // The MMI's own event queue; none while the MMI is down.
    static EventQueueC* getEventQueue();

private:
    static bool s_bUp;
};
