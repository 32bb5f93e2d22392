/*
 * Tests for the colour-by-attribute family: the base Tcolorsbyattrib and the symbol, rim, label,
 * set-label and tie-strength forms. Activation refills SelectAttributeBox with nothing selected
 * and drops the swatches. Picking an attribute builds one swatch per distinct value of the active
 * nodes, in sorted order. Apply copies the swatch colours into the symbol colour, rim colour, font
 * colour or link colour, depending on the form. The last test starts the program with olderbuild
 * set and checks which forms start-up creates.
 */
#include "ui/gv_colorsbyattrib.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "ui/colorchooser.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;
using texts = std::vector<std::string>;

// Shows the form and waits for its activation.
void showactive(QWidget& form) {
    // A shown form is not yet active; activation is what fills the combo, so the helper waits for
    // it.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Chooses combo entry k as a user does, by keys from the prompt.
void choosebykeys(QComboBox* box, int k) {
    box->setFocus();
    // Counting starts at the current index, -1 at the prompt, so k = 1 takes two Down presses.
    for (int step = box->currentIndex(); step < k; ++step) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), k);
}

texts labeltexts(const tswatchpanel& panel) {
    texts out;
    for (int32_t k = 0; k < panel.count(); ++k) out.push_back(panel.label(k)->text().toStdString());
    return out;
}

// A title bar shows the caption in bold between an icon and three buttons: each form of the
// family is at least that wide once shown, so that its name is not cut short.
TEST(ColorsByAttribDialogs, EachFormIsWideEnoughForItsTitle) {
    // Window watching is turned on as it is at start-up, which the width check relies on.
    watchprogramwindows();  // as from start-up
    TSymbolColorsByAttrib symbols;
    Trimcolorsbyattrib rims;
    Tlabelcolorsbyattrib labels;
    TLineColorsByTieStrength lines;
    for (QWidget* form : std::vector<QWidget*>{&symbols, &rims, &labels, &lines}) {
        QFont bold = form->font();
        bold.setBold(true);
        // The title's width in bold, plus 22 pixels for each of three title-bar buttons, gives the
        // lower bound the minimum width must exceed.
        const int caption = QFontMetrics(bold).horizontalAdvance(form->windowTitle());
        form->show();
        EXPECT_GT(form->minimumWidth(), caption + 3 * 22) << form->windowTitle().toStdString();
        EXPECT_GE(form->width(), form->minimumWidth());
    }
}

TEST(ColorsByAttribDialogs, SymbolColoursFromSwatchesTheUserChanged) {
    // Node 5 is inactive, so "z" gets no swatch. "a" and "A" share one swatch, which leaves three:
    // a, b and c.
    nodeswithattribute({"b", "a", "A", "c", "z"});
    graph.node(5)->active = false;
    TSymbolColorsByAttrib dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Set symbol colors by attrib"));
    showactive(dlg);
    EXPECT_EQ(dlg.SelectAttributeBox->count(), 2);
    EXPECT_EQ(dlg.SelectAttributeBox->placeholderText(), QString("Select Attribute:"));
    EXPECT_EQ(dlg.SelectAttributeBox->currentIndex(), -1);
    choosebykeys(dlg.SelectAttributeBox, 1);

    ASSERT_EQ(dlg.ScrollBox1->count(), 3);
    EXPECT_EQ(labeltexts(*dlg.ScrollBox1), (texts{"a", "b", "c"}));
    // The swatch and label positions follow the tswatchpanel row layout: 23 pixels per row, with
    // the text 30 to the right.
    EXPECT_EQ(dlg.ScrollBox1->swatch(1)->geometry(), QRect(1, 24, 25, 22));
    EXPECT_EQ(dlg.ScrollBox1->label(1)->pos(), QPoint(31, 29));
    // The default colours come in the order fuchsia, 0xF0CAA6, black.
    EXPECT_EQ(dlg.swatchcolors(), (std::vector<TColor>{clFuchsia, 0xF0CAA6, clBlack}));

    // The real colour dialog; coming back from it is no activation, so the swatches stay.
    testing::whenmodal([](QWidget* window) {
        auto* chooser = qobject_cast<QColorDialog*>(window);
        ASSERT_NE(chooser, nullptr);
        // TColor keeps red in its low byte, so 0xF0CAA6 reaches Qt as red A6, green CA and blue
        // F0.
        EXPECT_EQ(chooser->currentColor(), QColor(0xA6, 0xCA, 0xF0));
        chooser->setCurrentColor(QColor(0, 255, 0));
        chooser->accept();
    });
    QTest::mouseClick(dlg.ScrollBox1->swatch(1), Qt::LeftButton);
    // The focus comes back to the form, as a window manager hands it back.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    ASSERT_EQ(dlg.ScrollBox1->count(), 3);
    EXPECT_EQ(dlg.ScrollBox1->color(1), clLime);

    QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    // Apply leaves this modeless form open.
    EXPECT_TRUE(dlg.isVisible());  // modeless: stays
    EXPECT_EQ(graph.node(2)->color, clFuchsia);
    EXPECT_EQ(graph.node(3)->color, clFuchsia);
    // Only swatch 1, value b, was changed to lime, and node 1 holds b; nodes 2 and 3, with "a" and
    // "A", take the first swatch.
    EXPECT_EQ(graph.node(1)->color, clLime);
    EXPECT_EQ(graph.node(4)->color, clBlack);
    // Inactive node 5 keeps the default nodecolor.
    EXPECT_EQ(graph.node(5)->color, nodecolor);
}

TEST(ColorsByAttribDialogs, ActivationRefillsTheNamesAndRemovesTheSwatches) {
    nodeswithattribute({"x", "y"});
    TSymbolColorsByAttrib dlg;
    QWidget other;
    showactive(dlg);
    choosebykeys(dlg.SelectAttributeBox, 1);
    ASSERT_EQ(dlg.ScrollBox1->count(), 2);
    // Adding attribute "h" while the form is inactive lets the next activation show three names
    // and no swatches or selection.
    graph.addattribute("h", nullptr);
    showactive(other);
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.ScrollBox1->count(), 0);
    EXPECT_EQ(dlg.SelectAttributeBox->count(), 3);
    EXPECT_EQ(dlg.SelectAttributeBox->currentIndex(), -1);
}

TEST(ColorsByAttribDialogs, TheExtendedSetNeedsTheAttributeChosenAgain) {
    texts values;
    for (char c = 'a'; c <= 'p'; ++c) values.push_back(std::string(1, c));
    nodeswithattribute(values);
    TSymbolColorsByAttrib dlg;
    dlg.FormActivate();
    dlg.SelectAttributeBox->setCurrentIndex(1);
    dlg.SelectAttributeBoxClick();
    ASSERT_EQ(dlg.ScrollBox1->count(), 16);
    // With sixteen values, swatch 15 is fuchsia under the basic colours and aqua under the
    // extended set. Ticking the box alone changes nothing until the attribute is chosen again.
    EXPECT_EQ(dlg.ScrollBox1->color(15), clFuchsia);
    EXPECT_EQ(dlg.ExtendedColors->toolTip(),
              QString("Select attribute again after setting checkbox"));
    dlg.ExtendedColors->setChecked(true);
    EXPECT_EQ(dlg.ScrollBox1->color(15), clFuchsia);
    dlg.SelectAttributeBoxClick();
    EXPECT_EQ(dlg.ScrollBox1->color(15), clAqua);
}

TEST(ColorsByAttribDialogs, NoAvailableNodeGivesNoSwatchAndApplyIsSafe) {
    nodeswithattribute({"x", "y"});
    graph.node(1)->active = false;
    graph.node(2)->active = false;
    TSymbolColorsByAttrib dlg;
    dlg.FormActivate();
    dlg.SelectAttributeBox->setCurrentIndex(1);
    dlg.SelectAttributeBoxClick();
    // All nodes are inactive, so no swatch is built; Apply then finds no colours and leaves the
    // nodes as they were.
    EXPECT_EQ(dlg.ScrollBox1->count(), 0);
    dlg.ApplyBtnClick();
    EXPECT_EQ(graph.node(1)->color, nodecolor);
}

TEST(ColorsByAttribDialogs, RimColoursShownModallyCloseOnApply) {
    nodeswithattribute({"x", "x", "y"});
    // Node 1's rim size is 0 and node 3's is 3, which shows how Apply treats rim sizes.
    graph.node(1)->rimsize = 0;
    graph.node(3)->rimsize = 3;
    Trimcolorsbyattrib dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Rim colors by attribute"));
    testing::whenmodal([&dlg](QWidget* window) {
        ASSERT_EQ(window, &dlg);
        // Its activation fills the combo; a busy machine may deliver it after the first tick.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        choosebykeys(dlg.SelectAttributeBox, 1);
        QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    });
    // The rim form run through exec closes with Accepted on Apply.
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(graph.node(1)->rimcolor, clFuchsia);
    // A rim size of 0 becomes 2 so the new colour shows, a nonzero size is kept, and the symbol
    // colour is untouched.
    EXPECT_EQ(graph.node(1)->rimsize, 2);
    EXPECT_EQ(graph.node(3)->rimcolor, 0xF0CAA6);
    EXPECT_EQ(graph.node(3)->rimsize, 3);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
}

TEST(ColorsByAttribDialogs, LabelColoursTouchOnlyTheFontColour) {
    nodeswithattribute({"x", "y"});
    Tlabelcolorsbyattrib dlg;
    dlg.FormActivate();
    dlg.SelectAttributeBox->setCurrentIndex(1);
    dlg.SelectAttributeBoxClick();
    dlg.ApplyBtnClick();
    // Only font.color changes; the symbol and rim colours keep their defaults.
    EXPECT_EQ(graph.node(1)->font.color, clFuchsia);
    EXPECT_EQ(graph.node(2)->font.color, 0xF0CAA6);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
    EXPECT_EQ(graph.node(1)->rimcolor, noderimcolor);
}

TEST(ColorsByAttribDialogs, TieStrengthsListTheirTextsAndColourTheLines) {
    nodeswithattribute({"", "", ""});
    graph.rlist.add("friends");
    graph.rlist.add("kin");
    // The third argument is relation 2, "kin", and the fourth is the tie strength that the
    // swatches are built from.
    graph.addlink(1, 2, 2, 2);
    graph.addlink(2, 3, 2, 10);
    graph.addlink(3, 1, 2, 2);
    TLineColorsByTieStrength dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Color lines by tie strength"));
    dlg.FormActivate();
    EXPECT_EQ(dlg.SelectAttributeBox->placeholderText(), QString("Select Relation:"));
    ASSERT_EQ(dlg.SelectAttributeBox->count(), 2);
    EXPECT_EQ(dlg.SelectAttributeBox->itemText(1), QString("kin"));
    dlg.SelectAttributeBox->setCurrentIndex(1);
    dlg.SelectAttributeBoxClick();
    // Strengths are listed as texts, so "10" sorts before "2". The one link of strength 10 takes
    // the first colour and the two of strength 2 take the second.
    EXPECT_EQ(labeltexts(*dlg.ScrollBox1), (texts{"10", "2"}));
    dlg.ApplyBtnClick();
    EXPECT_EQ(graph.link(2)->color, clFuchsia);
    EXPECT_EQ(graph.link(1)->color, 0xF0CAA6);
    EXPECT_EQ(graph.link(3)->color, 0xF0CAA6);
}

TEST(ColorsByAttribDialogs, TheBaseFormPaintsNothing) {
    nodeswithattribute({"x"});
    Tcolorsbyattrib dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Set colors by attribute"));
    dlg.FormActivate();
    dlg.SelectAttributeBox->setCurrentIndex(1);
    dlg.SelectAttributeBoxClick();
    // The base form still builds swatches, but its Apply changes neither symbol nor font colours.
    EXPECT_EQ(dlg.ScrollBox1->count(), 1);
    dlg.ApplyBtnClick();
    EXPECT_EQ(graph.node(1)->color, nodecolor);
    EXPECT_EQ(graph.node(1)->font.color, fontcolor);
}

TEST(ColorsByAttribDialogs, SetLabelColoursStartAtThePaletteAndLabelsTakeTheirOwnColour) {
    nodeswithattribute({"x", "y"});
    Tsetlabelcolorsbyattrib dlg;
    EXPECT_EQ(dlg.windowTitle(), QString("Set node label colors by attribute"));
    showactive(dlg);
    choosebykeys(dlg.SelectAttributeBox, 1);
    // The set-label form starts its swatches at partitioncolor(k) instead of the fixed colours.
    EXPECT_EQ(dlg.swatchcolors(), (std::vector<TColor>{partitioncolor(0), partitioncolor(1)}));

    queuedcolorchooser queued;
    scopedcolorchooser guard(&queued);
    queued.answers = {clGreen};
    // Labels in this form are clickable: a label click sets only that label's text colour and
    // leaves its swatch and the node unchanged.
    QTest::mouseClick(dlg.ScrollBox1->label(1), Qt::LeftButton);
    EXPECT_EQ(dlg.ScrollBox1->labelcolor(1), clGreen);
    EXPECT_EQ(dlg.ScrollBox1->labelcolor(0), clWindowText);
    EXPECT_EQ(dlg.ScrollBox1->color(1), partitioncolor(1));
    EXPECT_EQ(graph.node(2)->font.color, fontcolor);

    QTest::mouseClick(dlg.ApplyBtn, Qt::LeftButton);
    // Apply writes the swatch colours, not the label colours, into the node fonts.
    EXPECT_EQ(graph.node(1)->font.color, partitioncolor(0));
    EXPECT_EQ(graph.node(2)->font.color, partitioncolor(1));
}

TEST(ColorsByAttribDialogs, TheOlderBuildMakesNoneOfTheseForms) {
    olderbuild = true;
    // startprogram records the class name of each form it creates in creationorder.
    std::unique_ptr<tprogramforms> forms = startprogram({});
    // The short wait lets pending events run before creationorder is read.
    QTest::qWait(50);
    const std::vector<std::string>& made = forms->creationorder;
    for (const char* absent : {"gravlin::Tsetlabelcolorsbyattrib", "gravlin::Tcolorsbyattrib",
                               "gravlin::Trimcolorsbyattrib", "gravlin::Tlabelcolorsbyattrib",
                               "gravlin::TSymbolColorsByAttrib",
                               "gravlin::TLineColorsByTieStrength",
                               "gravlin::TLineColorsByRelation"}) {
        EXPECT_EQ(std::count(made.begin(), made.end(), absent), 0) << absent;
    }
    for (const char* present : {"gravlin::Tpartitioncolorsdlg", "gravlin::TattriblabelcolorsDlg",
                                "gravlin::Tattribcolorsdlg2", "gravlin::Tcolorlinesbyrelationdlg",
                                "gravlin::Trelationtiecolordlg", "gravlin::TArrowSizeByAttr"}) {
        EXPECT_EQ(std::count(made.begin(), made.end(), present), 1) << present;
    }
    // The program forms do not keep a colorsbyattrib form in the older build.
    EXPECT_EQ(forms->colorsbyattrib, nullptr);
}

}  // namespace
}  // namespace gravlin
