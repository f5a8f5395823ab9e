// Base of every object of the onboard user interface that reacts to input.
//
// Handlers form one chain through their successor links, from the root
// inwards. An event is passed inwards first and handled on the way back, so
// the innermost level sees it first; a level answers with at most one command
// through the in/out pointer, and each level on the way out that owns the
// command's kind claims it.
#pragma once

class CommandC;
class DisplayContextC;
class EventC;

class EventHandlerC {
public:
    EventHandlerC();
    explicit EventHandlerC(EventHandlerC* i_successor);

    EventHandlerC* getSuccessor() const { return m_successor; }
    void setSuccessor(EventHandlerC* i_successor) { m_successor = i_successor; }

    // Base behaviour for every event kind a class does not handle itself:
    // the successor handles it, then this level may claim the command.
    // At the end of the chain the answer is no command.
    virtual void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd);
    // The draw pass travels the same chain; a drawing step may answer with a
    // command as an event handler does.
    virtual void draw(DisplayContextC* i_pDC, CommandC*& io_rpCmd);
    // Claims or consumes the commands of the kinds this class owns.
    virtual void handleCmd(CommandC*& io_rpCmd);

    virtual bool isValid() const { return true; }

protected:
    // Handlers are never deleted through this base: the classes that are
    // deleted through a base pointer declare their own virtual destructor.
    ~EventHandlerC() = default;
    EventHandlerC(const EventHandlerC&) = default;
    EventHandlerC& operator=(const EventHandlerC&) = default;

    // Typed dispatch of one event kind, the same at every level: the
    // successor first, then i_member of this level, then the command that
    // came back is stamped with its sender and offered to this level's
    // handleCmd. i_pcClassName and i_pcMemberName go into the trace line.
    template <class HandlerT, class EvtT>
    void dispatchEvt(const char* i_pcClassName, const char* i_pcMemberName,
                     void (HandlerT::*i_member)(EvtT*, CommandC*&), EventC* i_pEvt, CommandC*& io_rpCmd)
    {
        if (m_successor != nullptr) {
            m_successor->handleEvent(i_pEvt, io_rpCmd);
        }
        traceEvt(i_pcClassName, i_pcMemberName, i_pEvt);
        (static_cast<HandlerT*>(this)->*i_member)(static_cast<EvtT*>(i_pEvt), io_rpCmd);
        finishEvt(io_rpCmd);
    }

    // Trace line of a level that claims or consumes a command of its kind.
    void traceCmd(const char* i_pcClassName, const char* i_pcKindName, const char* i_pcMemberName,
                  const CommandC* i_pCmd) const;

private:
    void traceEvt(const char* i_pcClassName, const char* i_pcMemberName, const EventC* i_pEvt) const;
    void finishEvt(CommandC*& io_rpCmd);

    EventHandlerC* m_successor;
};
