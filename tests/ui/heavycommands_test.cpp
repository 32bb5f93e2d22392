// Every heavy command in the running program: it shows its progress, lets the window repaint,
// and Stop (clicked in the Stop panel, or in the polish dialog's own button) ends it with the
// network as it was, or as the stopped run is meant to leave it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/tempfolder.h"
#include "ui/gv_centralitydlg.h"
#include "ui/gv_circledlg.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_ordinationdlg.h"
#include "ui/gv_pivotalmetricsdlg.h"
#include "ui/gv_polishclustering.h"
#include "ui/gv_precentralitydlg.h"
#include "ui/gv_prospectsandleversdlg.h"
#include "ui/gv_startup.h"
#include "ui/gv_stopbuttondlg.h"

namespace gravlin {
namespace {

using placelist = std::vector<std::pair<int32_t, int32_t>>;

placelist places() {
    placelist out;
    for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
    return out;
}

class HeavyCommands : public ::testing::Test {
protected:
    HeavyCommands() {
        // Girvan-Newman writes its side file into the current folder.
        std::filesystem::current_path(folder.dir());
        forms = startprogram({});
        form().show();
        // The window settles within the screen before the network is drawn into it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form()));
        QCoreApplication::processEvents();
        randomnetwork(120);
    }
    ~HeavyCommands() override {
        forms.reset();
        std::filesystem::current_path(saved);
    }

    TMainForm& form() { return *forms->mainform; }
    TStopButtonDlg& panel() { return *forms->stopbuttondlg; }

    // n nodes with about 2 n ties (a ring with random chords), weights 1..5 in relation "r",
    // as a load leaves them.
    void randomnetwork(int32_t n) {
        std::mt19937 random(31);
        std::uniform_int_distribution<int32_t> node(1, n), weight(1, 5), place(20, 380);
        graph.rlist.add("r");
        graph.nr = 1;
        for (int32_t i = 1; i <= n; ++i) graph.addnode(place(random), place(random), "");
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t chord = node(random);
            for (const int32_t j : {i % n + 1, chord}) {
                if (j == i) continue;
                graph.addlink(i, j, float(weight(random)), 1);
                graph.addlink(j, i, float(weight(random)), 1);
            }
        }
        networkloaded = true;
        datachanged();
    }

    // Once the running command lets events through with the Stop panel up, clicks stop (the
    // panel's Stop button unless given), noting what the memo showed then and where the panel
    // was.
    void stopduringrun(QPushButton* stop = nullptr) {
        duringrun([this, stop] {
            runpanel = form().runpanel();
            panelshown = runpanel != nullptr && runpanel->isVisible();
            if (runpanel != nullptr) panelplace = runpanel->mapToGlobal(QPoint(0, 0));
            QPushButton* button = stop != nullptr ? stop : runpanel->BitBtn1;
            if (onscreen)
                clickonscreen(button);
            else
                QTest::mouseClick(button, Qt::LeftButton);
            stopped = true;
        });
    }

    // Once the running command lets events through with input held, act runs.
    void duringrun(const std::function<void()>& act) {
        auto* poll = new QTimer(&form());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, act] {
            if (qtmessageservice().pumpdepth() == 0 || !form().layoutrunning()) return;
            poll->stop();
            poll->deleteLater();
            act();
        });
        poll->start(1);
    }

    // A click where the button shows on the screen, sent as a window system sends it: to the
    // top window under that point, through the application's input queue, where a window that
    // a modal dialog blocks does not hear it.
    static void clickonscreen(QWidget* button) {
        const QPoint point = button->mapToGlobal(button->rect().center());
        QWidget* top = QApplication::topLevelAt(point);
        ASSERT_NE(top, nullptr);
        QWindow* window = top->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(point));
    }

    // Where the panel shows inside the main window: below the tool bar, at the left edge.
    QPoint panelhome() {
        return form().mapToGlobal(QPoint(0, form().ToolBar1->geometry().bottom() + 1));
    }

    // After the command: the run saw Stop, and the window is back to taking input.
    void expectstoppedandreleased() {
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(form().layoutrunning());
        EXPECT_FALSE(panel().isVisible());
        EXPECT_EQ(form().runpanel(), nullptr);
        EXPECT_FALSE(stoprequested);
    }

    // The command begun by start is stopped during its run and leaves every node in place and
    // no new attribute.
    void expectstopchangesnothing(const std::function<void()>& start) {
        const placelist before = places();
        const int32_t attributes = graph.alist.count();
        stopduringrun();
        start();
        expectstoppedandreleased();
        EXPECT_EQ(places(), before);
        EXPECT_EQ(graph.alist.count(), attributes);
    }

    // A command begun from its modal dialog, opened through the menu item action.
    struct modalrun {
        const char* action;
        std::function<void(QWidget*)> run;  // what is done in the dialog
    };

    // The command is stopped on the screen during its run, from a Stop panel at the panel's
    // place, and leaves every node in place and no new attribute.
    void stopabovedialog(const modalrun& r) {
        stopped = false;
        testing::whenmodal([&r](QWidget* w) {
            r.run(w);
            if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
        });
        expectstopchangesnothing([this, &r] { trigger(r.action); });
        EXPECT_EQ(panelplace, panelhome());
    }

    void trigger(const char* action) {
        form().MainMenu->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }

    testing::tempfolder folder;
    std::filesystem::path saved = std::filesystem::current_path();
    scopedmessageservice pump{&qtmessageservice()};
    std::unique_ptr<tprogramforms> forms;
    bool onscreen = false;
    bool panelshown = false;
    QPointer<TStopButtonDlg> runpanel;
    QPoint panelplace;
    bool stopped = false;
};

TEST_F(HeavyCommands, GirvanNewmanClearsItsMemoShowsItsProgressAndStopsWithoutAttributes) {
    TNewmanGirvan& dlg = *forms->newmangirvan;
    dlg.show();
    dlg.Memo1->setPlainText("the last run's log");
    const int32_t attributes = graph.alist.count();
    QString memoduringrun;
    auto* peek = new QTimer(&dlg);
    QObject::connect(peek, &QTimer::timeout, peek, [&] {
        if (qtmessageservice().pumpdepth() > 0) memoduringrun = dlg.Memo1->toPlainText();
    });
    peek->start(1);
    stopduringrun();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    delete peek;
    expectstoppedandreleased();
    EXPECT_TRUE(panelshown);
    EXPECT_EQ(memoduringrun, QString("Thinking ..."));
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString("Thinking ...\nStopped."));
    EXPECT_EQ(graph.alist.count(), attributes);
}

// The Girvan-Newman dialog, opened from its menu item, is asked to close while its run goes on:
// through the window system, as its close box and Alt+F4 ask, the run stops and the dialog
// closes once it has; Esc is Stop, and the dialog stays with its log. The Done button is held
// back with the rest of the window's input. Nothing is stored either way.
TEST_F(HeavyCommands, ClosingTheGirvanNewmanDialogDuringItsRunStopsTheRun) {
    struct closing {
        const char* how;
        std::function<void(TNewmanGirvan&)> ask;
        bool closes;
    };
    const closing cases[] = {
        {"close box", [](TNewmanGirvan& dlg) { dlg.windowHandle()->close(); }, true},
        {"Esc", [](TNewmanGirvan& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }, false},
    };
    for (const closing& c : cases) {
        SCOPED_TRACE(c.how);
        const int32_t attributes = graph.alist.count();
        QPointer<TNewmanGirvan> dialog;
        QString log;
        bool shownafterrun = false;
        testing::whenmodal([&](QWidget* w) {
            dialog = qobject_cast<TNewmanGirvan*>(w);
            ASSERT_NE(dialog, nullptr);
            duringrun([&] {
                QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
                c.ask(*dialog);
                stopped = true;
            });
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            log = dialog->Memo1->toPlainText();
            QCoreApplication::processEvents();
            shownafterrun = dialog->isVisible();
            if (shownafterrun) dialog->reject();
        });
        stopped = false;
        trigger("NewmanGirvan1");
        expectstoppedandreleased();
        EXPECT_TRUE(log.endsWith("\nStopped.")) << log.toStdString();
        EXPECT_EQ(shownafterrun, !c.closes);
        EXPECT_EQ(graph.alist.count(), attributes);
    }
}

TEST_F(HeavyCommands, CircleByAnnealingStopsWithEveryNodeInPlace) {
    TCircleDlg& dlg = *forms->circledlg;
    dlg.show();
    QTest::mouseClick(dlg.OptimizationBtn, Qt::LeftButton, {},
                      QPoint(5, dlg.OptimizationBtn->height() / 2));
    expectstopchangesnothing([&dlg] { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); });
}

// The dialog of each command, opened through its menu item, is modal and blocks the main
// window; a Stop panel of the run's own shows at the panel's place over the dialog and hears a
// click there. Each command runs twice, so that a second run's panel is shown after a first.
TEST_F(HeavyCommands, StopIsHeardOnTheScreenAboveTheModalDialogThatStartedTheRun) {
    const modalrun runs[] = {
        {"NewmanGirvan1",
         [](QWidget* w) {
             auto* dlg = qobject_cast<TNewmanGirvan*>(w);
             QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
             // A finished run may record no partition at all; its log tells the two apart.
             EXPECT_TRUE(dlg->Memo1->toPlainText().endsWith("\nStopped."));
         }},
        {"Circle1",
         [](QWidget* w) {
             auto* dlg = qobject_cast<TCircleDlg*>(w);
             QTest::mouseClick(dlg->OptimizationBtn, Qt::LeftButton, {},
                               QPoint(5, dlg->OptimizationBtn->height() / 2));
             QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
         }},
        {"PREmeasures1",
         [](QWidget* w) {
             QTest::mouseClick(qobject_cast<TPREcentralityDlg*>(w)->BitBtn1, Qt::LeftButton);
         }},
    };
    onscreen = true;
    for (const modalrun& r : {runs[0], runs[1], runs[2], runs[0], runs[1]}) {
        SCOPED_TRACE(r.action);
        stopabovedialog(r);
        // The run's window is gone once the run is over; the main window keeps its own panel.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(runpanel.isNull());
        EXPECT_EQ(panel().parentWidget(), &form());
        EXPECT_FALSE(panel().isWindow());
    }
}

// The analysis dialogs whose searches run from every node: each shows its Stop panel over the
// dialog and stops, clicked there, with nothing stored.
TEST_F(HeavyCommands, CentralityPivotalMetricsAndProspectsStopAboveTheirDialogs) {
    // Large enough for the searches to take several reports.
    clearnetwork();
    randomnetwork(1500);
    const int32_t adoption = graph.GetAttributePosition("Adoption", true);
    for (int32_t i = 1; i <= graph.np; ++i)
        graph.setattributestring(i, adoption, std::to_string(i % 10));
    const modalrun runs[] = {
        {"Centralitymeasures1",
         [](QWidget* w) {
             QTest::mouseClick(qobject_cast<TCentralityDlg*>(w)->BitBtn1, Qt::LeftButton);
         }},
        {"Pivotalmetrics1",
         [](QWidget* w) {
             QTest::mouseClick(qobject_cast<TPivotalMetricsDlg*>(w)->OkBtn, Qt::LeftButton);
         }},
        {"ProspectsLevers1",
         [](QWidget* w) {
             auto* dlg = qobject_cast<TProspectsAndLeversDlg*>(w);
             dlg->pAdoption->setCurrentIndex(dlg->pAdoption->findText("Adoption"));
             QTest::mouseClick(dlg->OkBtn, Qt::LeftButton);
         }},
    };
    onscreen = true;
    for (const modalrun& r : runs) {
        SCOPED_TRACE(r.action);
        stopabovedialog(r);
        EXPECT_TRUE(panelshown);
    }
}

TEST_F(HeavyCommands, SpringFromGowerScalingStopsDuringTheStartWithEveryNodeInPlace) {
    testing::whenmodal([](QWidget* w) {
        auto* dlg = qobject_cast<TMdsDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->pstartingconfig->setCurrentIndex(1);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    expectstopchangesnothing([this] { trigger("MDS1"); });
}

TEST_F(HeavyCommands, MenuCommandsStopWithTheNetworkAsItWas) {
    // Hierarchical clustering, non-metric scaling, Gower scaling.
    for (const char* action : {"HiclusofGeoDistances1", "NonMetricMDS1", "Gower1"}) {
        SCOPED_TRACE(action);
        stopped = false;
        expectstopchangesnothing([this, action] { trigger(action); });
    }
}

TEST_F(HeavyCommands, PreCentralityStopsWithoutAttributes) {
    TPREcentralityDlg& dlg = *forms->precentralitydlg;
    dlg.show();
    expectstopchangesnothing([&dlg] { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); });
}

TEST_F(HeavyCommands, FactionsStopWithoutAttributesAndSaySo) {
    TFactionsDlg& dlg = *forms->factionsdlg;
    dlg.showdocked();
    expectstopchangesnothing([&dlg] { QTest::mouseClick(dlg.Button1, Qt::LeftButton); });
    EXPECT_TRUE(dlg.Memo1->toPlainText().endsWith("Stopped."));
}

TEST_F(HeavyCommands, OrdinationStopsDuringItsStartWithEveryNodeInPlace) {
    TOrdinationDlg& dlg = *forms->ordinationdlg;
    dlg.show();
    dlg.updaterelations();
    expectstopchangesnothing([&dlg] { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); });
}

TEST_F(HeavyCommands, PolishHearsItsOwnStopButtonDuringTheRun) {
    TPolishClustering& dlg = *forms->polishclustering;
    dlg.show();
    dlg.MaxIterations->setText("1000000");
    stopduringrun(dlg.BitBtn3);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(form().layoutrunning());
    // A stopped polish keeps the partition it reached.
    EXPECT_GE(graph.GetAttributePosition("Polished", false), 0);
}

}  // namespace
}  // namespace gravlin
