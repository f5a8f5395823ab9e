// The answers a dialog or application gives when an event is consumed and
// nothing is to follow: a no-operation command in the in/out argument.
#pragma once

class CommandC;
class EventHandlerC;

// The event is consumed: a command already prepared is dropped and replaced
// by a no-operation.
void answerNop(CommandC*& io_rpCmd);

// As answerNop, the no-operation naming its sender, for a receiver that
// tells answers apart by where they come from.
void answerNopFrom(EventHandlerC* i_pSender, CommandC*& io_rpCmd);

// A command already prepared stands; only where none is, the event is
// consumed with a no-operation.
void answerNopUnlessAnswered(CommandC*& io_rpCmd);
