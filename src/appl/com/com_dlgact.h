// A dialog whose activation a box shown meanwhile (a notice, a refused
// value) neither repeats nor ends: the box's return activates the dialog
// again and its start deactivates it, both while the first activation
// runs. The dialog does its own part before or after its base's activation.
#pragma once

template <class BaseT>
class GuardedActivationDlgC : public BaseT {
public:
    using BaseT::BaseT;

    void onActivate() override
    {
        if (m_bActivating) {
            return;
        }
        m_bActivating = true;
        beforeActivation();
        BaseT::onActivate();
        afterActivation();
        m_bActivating = false;
    }
    void onDeactivate() override
    {
        if (!m_bActivating) {
            BaseT::onDeactivate();
        }
    }

protected:
    virtual void beforeActivation() {}
    virtual void afterActivation() {}

private:
    bool m_bActivating = false;
};
