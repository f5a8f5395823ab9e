// The instrument face (form 130): the face picture, its keys, the live
// display and the buttons that start, stop and ask for a dialog. It is the
// window of the view; the view (quarlo/quarloview) does the work.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <map>
#include <memory>

#include "quarlo/quarloview.h"

class CBeeper;
class CBmpSelfAdjustCtrl;
class CDibCtl;
class CQuarloDoc;
class QAbstractButton;
class QPushButton;

class CQuarloForm final : public QWidget, private CQuarloView::WindowT {
    Q_OBJECT
public:
    explicit CQuarloForm(CQuarloDoc* i_pDoc, QWidget* i_pParent = nullptr);
    // Halts the onboard software before the controls go.
    ~CQuarloForm() override;

    CQuarloView& view() { return *m_pView; }
    // The loudspeaker: the onboard software's beeps and the dialogs'.
    CBeeper& beeper() { return *m_pBeeper; }

    // After every new or opened document: shows the LCD template, hands the
    // document's package to the onboard software (halted), and loads the
    // face and the key pictures. The simulator is not started.
    void onInitialUpdate();

    // A control of the form by its id (keys, pictures, buttons, display).
    QWidget* control(int i_id) const;
    CDibCtl* displayControl() const { return m_pDisplay; }
    bool hasFacePicture() const { return !m_face.isNull(); }

    QSize sizeHint() const override;

    // Where the programs' UI package lies beside this program, as the
    // working folder names it.
    static QString programsPackagePath();

signals:
    // Asked from the worker thread, delivered on the form's own.
    void repaintRequested();
    // A word for the status bar.
    void statusMessage(const QString& i_text);

protected:
    void paintEvent(QPaintEvent* i_pEvent) override;

private:
    void onShowDialog();
    // Start Simulator: on the default package it says which package to open.
    void onStart();

    // CQuarloView::WindowT
    void requestRepaint() override;
    void onSerialOutput(std::string_view i_text) override;
    void onBeep(const SimBeepT& i_beep) override;
    void bringToTop() override;
    void activate() override;

    CQuarloDoc* m_pDoc = nullptr;
    CBeeper* m_pBeeper = nullptr;
    std::unique_ptr<CQuarloView> m_pView;
    CDibCtl* m_pDisplay = nullptr;
    std::map<int, QWidget*> m_controls;
    QPixmap m_face;
    QRect m_faceRect;
};
