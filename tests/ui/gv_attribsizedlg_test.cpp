/*
 * Tests for Tattribsizedlg, a modal dialog run through execute(), on a three-node network whose
 * attribute "v" is 0, 5 and 10. The expected sizes come from calling TGraph::sizebyattrib directly
 * and then putting the old sizes back, so the dialog starts from the same state. The dialog lists
 * the attributes and proposes a minimum of 6 and a maximum of 20. OK with no attribute chosen
 * changes nothing, and a non-integer size brings up a message while the dialog stays open.
 */
#include "ui/gv_attribsizedlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "support/widgettexts.h"

namespace gravlin {
namespace {

using testing::testmessages;
using testing::whenmodal;

// Three nodes with attribute "v" 0, 5 and 10.
void network() {
    // Creating "ID" first puts the list in the order "ID", "v" that the OK test expects.
    graph.GetAttributePosition("ID", true);
    const int32_t a = graph.GetAttributePosition("v", true);
    for (const char* v : {"0", "5", "10"}) graph.setattributestring(graph.addnode(10, 10, ""), a, v);
}

std::vector<int32_t> sizes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
    return out;
}

// The sizes TGraph::sizebyattrib gives for "v" between lo and hi, on the same network.
std::vector<int32_t> expectedsizes(int32_t lo, int32_t hi) {
    const std::vector<int32_t> before = sizes();
    graph.sizebyattrib("v", lo, hi);
    std::vector<int32_t> out = sizes();
    // Restores each size (node i sits at index i - 1) so the dialog later sizes from the original
    // values.
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->size = before[std::size_t(i - 1)];
    return out;
}

TEST(AttribSizeDlg, OKSizesByTheChosenAttribute) {
    network();
    const std::vector<int32_t> expected = expectedsizes(6, 20);
    Tattribsizedlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Size by Attribute");
    whenmodal([&](QWidget*) {
        EXPECT_EQ(testing::comboitems(dlg.AttributeBox), (std::vector<std::string>{"ID", "v"}));
        EXPECT_EQ(dlg.MinEdit->text().toStdString(), "6");
        EXPECT_EQ(dlg.MaxEdit->text().toStdString(), "20");
        dlg.AttributeBox->setFocus();
        // End selects the last entry, "v".
        QTest::keyClick(dlg.AttributeBox, Qt::Key_End);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(dlg.execute());
    EXPECT_EQ(sizes(), expected);
    // Nodes valued 0 and 10 end up with different sizes, so the chosen attribute had an effect.
    EXPECT_NE(sizes()[0], sizes()[2]);
}

TEST(AttribSizeDlg, WithoutAChoiceOKChangesNothing) {
    network();
    const std::vector<int32_t> before = sizes();
    Tattribsizedlg dlg;
    whenmodal([&](QWidget*) { QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); });
    // execute still reports true even though no attribute was chosen.
    EXPECT_TRUE(dlg.execute());
    EXPECT_EQ(sizes(), before);
}

TEST(AttribSizeDlg, ASizeThatIsNoIntegerKeepsTheDialogOpen) {
    network();
    const std::vector<int32_t> before = sizes();
    Tattribsizedlg dlg;
    bool stayedopen = false;
    whenmodal([&](QWidget*) {
        dlg.AttributeBox->setCurrentIndex(1);
        dlg.MaxEdit->setText("2.5");
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        stayedopen = dlg.isVisible();
        // The error leaves the dialog open, so reject is needed to end the modal loop, which makes
        // execute return false.
        dlg.reject();
    });
    EXPECT_FALSE(dlg.execute());
    EXPECT_TRUE(stayedopen);
    // The one recorded message names the bad text, and no node size changed.
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Not a valid integer: 2.5"});
    EXPECT_EQ(sizes(), before);
}

}  // namespace
}  // namespace gravlin
