// The window and the dialogs show the network that is loaded now: the caption and the status
// line follow every load, File > New and File > Random; the start-up banner never lands on a
// loaded drawing; results found on another network are not shown again. The shown program,
// real events.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "support/qttesting.h"
#include "support/sampleprogram.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_newmangirvan.h"
#include "ui/gv_randomgraph.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

using gravlin::testing::whenmodal;

std::string captionof(const std::string& loaded) {
    return "Gravlin " + getversiontext(programpath()) + " - " + loaded;
}

class NetworkShown : public testing::sampleprogram {
protected:
    QImage picture() {
        return form().Image1->picture()->image().convertToFormat(QImage::Format_RGB32);
    }
};

// Started with the sample: the caption names it as File > Open would (its path without the
// extension), the drawing is the network alone, and Edit > Copy (Ctrl+C) puts just that on
// the clipboard.
TEST_F(NetworkShown, AFileFromTheCommandLineIsNamedAndDrawnWithoutTheBanner) {
    EXPECT_EQ(form().windowTitle().toStdString(), captionof(sample.substr(0, sample.size() - 4)));
    EXPECT_EQ(form().nodecounttext(), "10 nodes.");
    EXPECT_EQ(form().tiecounttext(), "18 ties.");
    const QImage shown = picture();
    graph.draw(true);
    EXPECT_TRUE(picture() == shown) << "something besides the network was drawn";

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(copied == shown);
}

TEST_F(NetworkShown, FileNewEmptiesTheCaptionAndTheCounts) {
    trigger("Reset1");
    EXPECT_EQ(graph.np, 0);
    EXPECT_EQ(form().windowTitle().toStdString(), programcaption());
    EXPECT_EQ(form().nodecounttext(), "0 nodes.");
    EXPECT_EQ(form().tiecounttext(), "0 ties.");
}

// A random network of 10 nodes and 10 undirected ties (20 links): counted in the status line,
// its nodes listed in the node selector and its ties' relation in the tie selector, which
// keeps them shown; no file named in the caption.
TEST_F(NetworkShown, FileRandomShowsTheNewNetwork) {
    whenmodal([](QWidget* w) {
        auto* dlg = qobject_cast<Trandomgraphfrm*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->OkBtn, Qt::LeftButton);
    });
    trigger("Random1");
    ASSERT_EQ(graph.np, 10);
    EXPECT_EQ(form().windowTitle().toStdString(), programcaption());
    EXPECT_EQ(form().nodecounttext(), "10 nodes.");
    EXPECT_EQ(form().tiecounttext(), "20 ties.");
    EXPECT_EQ(form().NS_ComboBox1->currentText(), QString("ID"));
    const QAbstractItemModel& relations = *form().CheckListBox1->model();
    ASSERT_EQ(relations.rowCount(), 1);
    EXPECT_EQ(relations.data(relations.index(0, 0)).toString(), QString("*Random"));
    EXPECT_EQ(relations.data(relations.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    QTest::mouseClick(form().ts_AllBtn, Qt::LeftButton);
    EXPECT_EQ(form().tiecounttext(), "20 ties.");
}

// The Girvan-Newman log and the factions memo stay while the network is the one they were
// found on, and are gone once another network is loaded.
TEST_F(NetworkShown, ResultsOfAnotherNetworkAreNotShownAgain) {
    QString first, again;
    const auto rungirvannewman = [&first] {
        whenmodal([&first](QWidget* w) {
            auto* dlg = qobject_cast<TNewmanGirvan*>(w);
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
            first = dlg->Memo1->toPlainText();
            QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
        });
    };
    const auto reopen = [&again] {
        whenmodal([&again](QWidget* w) {
            auto* dlg = qobject_cast<TNewmanGirvan*>(w);
            ASSERT_NE(dlg, nullptr);
            again = dlg->Memo1->toPlainText();
            QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
        });
    };
    rungirvannewman();
    trigger("NewmanGirvan1");
    ASSERT_TRUE(first.startsWith("Thinking ...")) << first.toStdString();
    reopen();
    trigger("NewmanGirvan1");
    EXPECT_EQ(again, first);

    TFactionsDlg& factions = *program.forms().factionsdlg;
    trigger("Factions1");
    QTest::mouseClick(factions.Button1, Qt::LeftButton);
    const QString fitness = factions.Memo1->toPlainText();
    ASSERT_TRUE(fitness.startsWith("Fitness = ")) << fitness.toStdString();
    QTest::mouseClick(factions.CloseButton, Qt::LeftButton);
    trigger("Factions1");
    EXPECT_EQ(factions.Memo1->toPlainText(), fitness);
    QTest::mouseClick(factions.CloseButton, Qt::LeftButton);

    form().handlecommandline({sample});
    reopen();
    trigger("NewmanGirvan1");
    EXPECT_TRUE(again.isEmpty()) << again.toStdString();
    trigger("Factions1");
    EXPECT_TRUE(factions.Memo1->toPlainText().isEmpty());
}

}  // namespace
}  // namespace gravlin
