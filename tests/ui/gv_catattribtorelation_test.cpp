/*
 * Tests for TCatAttribToRelation, shown over the main form with four nodes. Attribute g is "x" on
 * nodes 1 and 2 and "y" on nodes 3 and 4, and one relation, "old", already exists. Choosing an
 * attribute fills the relation name as "Same " plus its name. Go! adds that relation, makes it
 * current, adds links and lists it checked on the main form. A memory settings store stands in for
 * persistent settings while the fixture lives.
 */
#include "ui/gv_catattribtorelation.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

class TransformDialogsAttribToRelation : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(900, 600);
        form.show();
        // The main form must be exposed before the dialog opens over it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (int32_t i = 1; i <= 4; ++i) graph.addnode(30 * i, 30, "");
        const int32_t g = graph.GetAttributePosition("g", true);
        for (int32_t i = 1; i <= 4; ++i) graph.setattributestring(i, g, i <= 2 ? "x" : "y");
        graph.getrelationid("old", true);
        datachanged();
        dlg.show();
        // The dialog fills its combo when activated, so the tests wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // resetprogramstate clears the global graph and program state so tests do not leak into each
    // other.
    void TearDown() override { resetprogramstate(); }

    // Chooses entry text of the combo with the keyboard, as the user does.
    void choose(const QString& text) {
        // Home moves from the prompt to entry 0, and each Down then moves one entry, so index
        // presses reach the target.
        const int index = dlg.attrib->findText(text);
        ASSERT_GE(index, 0);
        dlg.attrib->setFocus();
        QTest::keyClick(dlg.attrib, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(dlg.attrib, Qt::Key_Down);
    }

    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    TMainForm form;
    TCatAttribToRelation dlg;
};

TEST_F(TransformDialogsAttribToRelation, ActivationListsAttributesUnderThePrompt) {
    EXPECT_EQ(dlg.windowTitle(), QString("CatAttribToRelation"));
    EXPECT_EQ(dlg.attrib->count(), 2);  // "ID", "g"
    EXPECT_EQ(dlg.attrib->currentIndex(), -1);
    EXPECT_EQ(dlg.attrib->placeholderText(), QString("Select:"));
    EXPECT_EQ(dlg.Relation->text(), QString("Same"));
    EXPECT_EQ(dlg.BitBtn1->text(), QString("Go!"));
}

TEST_F(TransformDialogsAttribToRelation, ChoiceNamesTheRelationAndGoChecksIt) {
    choose("g");
    EXPECT_EQ(dlg.Relation->text(), QString("Same g"));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(graph.rlist.count(), 2);
    // The new relation is number 2 and becomes current, and the network now holds four links.
    EXPECT_EQ(graph.currentrel, 2);
    EXPECT_EQ(graph.nl, 4);
    const QAbstractItemModel* relations = form.CheckListBox1->model();
    ASSERT_EQ(relations->rowCount(), 2);
    EXPECT_EQ(relations->index(1, 0).data().toString(), QString("Same g"));
    // The main form's relation list shows the new relation checked as well as named.
    EXPECT_EQ(relations->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // BitBtn2 closes the dialog.
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

// "Go!" with nothing chosen runs on the prompt, which is no attribute.
TEST_F(TransformDialogsAttribToRelation, GoWithoutAChoiceChangesNothing) {
    const int32_t attributes = graph.alist.count();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // The attribute count is unchanged, so the prompt was not turned into an attribute, and
    // neither a relation nor a link was added.
    EXPECT_EQ(graph.alist.count(), attributes);
    EXPECT_EQ(graph.rlist.count(), 1);
    EXPECT_EQ(graph.nl, 0);
}

}  // namespace
}  // namespace gravlin
