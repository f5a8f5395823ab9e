// Whether a timer event is the one a dialog or application is waiting for:
// every timer of the instrument reports through the same event kind, told
// apart only by the id it got when it started.
#pragma once

class TimerC;
class TimerEvtC;

// i_timer runs and the event carries its id.
bool isOwnTimer(const TimerEvtC* i_pEvt, const TimerC& i_timer);
