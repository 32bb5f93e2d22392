// An entry a dialog refuses leaves the dialog open with its message and with everything the
// user set in it; the shown program, real message boxes and prompts, real clicks and keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/sampleprogram.h"
#include "ui/gv_mainform.h"
#include "ui/gv_precentralitydlg.h"
#include "ui/gv_prospectsandleversdlg.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

using gravlin::testing::whenmodal;

class RefusedEntries : public testing::sampleprogram {
protected:
    void SetUp() override {
        sampleprogram::SetUp();
        boxes.emplace(&qtmessageservice());
    }
    void TearDown() override {
        boxes.reset();
        sampleprogram::TearDown();
    }

    // The next modal window is a message box: its text is noted, Return closes it, then next
    // waits for what comes after it.
    void acknowledge(const std::function<void()>& next = {}) {
        whenmodal([this, next](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            told.push_back(box->text().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
            if (next) next();
        });
    }

    std::optional<scopedmessageservice> boxes;
    std::vector<std::string> told;
};

// Prospects and Levers without an adoption index: the message, then the dialog as the user left
// it (measures, alpha, direction), where choosing the index and OK runs the analysis.
TEST_F(RefusedEntries, ProspectsWithoutAnAdoptionIndexStaysOpenWithItsSettings) {
    bool openafter = false;
    Qt::CheckState levers = Qt::Checked;
    QString alpha, direction;
    whenmodal([&](QWidget* w) {
        auto* dlg = qobject_cast<TProspectsAndLeversDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        QListWidget& list = *dlg->pMeasures;
        list.setCurrentRow(1);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Space);
        dlg->pAlpha->selectAll();
        QTest::keyClicks(dlg->pAlpha, "0.25");
        dlg->pDirection->setFocus();
        QTest::keyClick(dlg->pDirection, Qt::Key_Up);
        acknowledge();
        QTest::mouseClick(dlg->OkBtn, Qt::LeftButton);
        openafter = dlg->isVisible();
        levers = list.item(1)->checkState();
        alpha = dlg->pAlpha->text();
        direction = dlg->pDirection->currentText();
        // Now with an index: the run goes and the dialog closes.
        dlg->pAdoption->setFocus();
        QTest::keyClick(dlg->pAdoption, Qt::Key_Down);
        QTest::mouseClick(dlg->OkBtn, Qt::LeftButton);
    });
    trigger("ProspectsLevers1");
    EXPECT_EQ(told, std::vector<std::string>{"You did not select an adoption/friendliness index"});
    EXPECT_TRUE(openafter);
    EXPECT_EQ(levers, Qt::Unchecked);
    EXPECT_EQ(alpha, QString("0.25"));
    EXPECT_EQ(direction, QString("i --> j"));
    EXPECT_FALSE(program.forms().prospectsandleversdlg->isVisible());
    EXPECT_GE(graph.GetAttributePosition("Prospectness", false), 0);
    EXPECT_LT(graph.GetAttributePosition("Leverage", false), 0);
}

// PRE centrality offers its one measure chosen; taken away, OK says so and computes nothing.
TEST_F(RefusedEntries, PreCentralityWithoutItsMeasureStaysOpenAndStoresNothing) {
    const int32_t attributes = graph.alist.count();
    bool chosenatfirst = false, openafter = false;
    whenmodal([&](QWidget* w) {
        auto* dlg = qobject_cast<TPREcentralityDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        QListWidget& list = *dlg->CheckListBox1;
        chosenatfirst = list.item(0)->checkState() == Qt::Checked;
        list.setCurrentRow(0);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Space);
        acknowledge();
        QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
        openafter = dlg->isVisible();
        dlg->reject();
    });
    trigger("PREmeasures1");
    EXPECT_TRUE(chosenatfirst);
    EXPECT_EQ(told, std::vector<std::string>{"You did not select a measure"});
    EXPECT_TRUE(openafter);
    EXPECT_EQ(graph.alist.count(), attributes);
}

// Transform > Create New Relation with a name of blanks: the message, and the prompt again with
// what was typed, until a name is given.
TEST_F(RefusedEntries, NewRelationWithABlankNameIsAskedAgain) {
    const int32_t relations = graph.nr;
    QString secondprompt;
    whenmodal([&](QWidget* w) {
        auto* prompt = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(prompt, nullptr);
        QTest::keyClicks(prompt->findChild<QLineEdit*>(), "  ");
        acknowledge([&] {
            whenmodal([&](QWidget* again) {
                auto* next = qobject_cast<QInputDialog*>(again);
                ASSERT_NE(next, nullptr);
                secondprompt = next->textValue();
                next->findChild<QLineEdit*>()->clear();
                QTest::keyClicks(next->findChild<QLineEdit*>(), "kin");
                QTest::keyClick(next, Qt::Key_Return);
            });
        });
        QTest::keyClick(prompt, Qt::Key_Return);
    });
    trigger("CreateNewRelation1");
    EXPECT_EQ(told, std::vector<std::string>{"You did not enter a name for the new relation"});
    EXPECT_EQ(secondprompt, QString("  "));
    ASSERT_EQ(graph.nr, relations + 1);
    EXPECT_EQ(graph.rlist[relations], "kin");
}

}  // namespace
}  // namespace gravlin
