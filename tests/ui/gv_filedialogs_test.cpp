/*
 * Tests the file dialogs and the program's start-up. Each test runs with a temp folder as working
 * directory, an in-memory settings store, and a scripted file browser that answers from a queue
 * and records every request. SetUp moves into the folder and sets a program path; TearDown
 * restores the directory and program path and resets the program globals, so that no test leaks
 * state into the next. buildnetwork gives the save dialogs three nodes with a categorical and a
 * numeric attribute. The tests cover the open dialog's format guess, the clu, vec and VNA save
 * dialogs, the find-program dialog, and the order in which startprogram creates forms in both
 * builds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "lib/ucommon.h"
#include "lib/usmatrix.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/scriptedbrowser.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "ui/filebrowser.h"
#include "ui/gv_edgelisteditor.h"
#include "ui/gv_egonetviewer.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_findprogramdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_quorlschartdlg.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_savetabrixnetworkdlg.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::testmessages;

using gravlin::testing::scriptedbrowser;

std::string readfile(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    // Binary mode keeps the "\r\n" endings, so a written file compares byte for byte.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Three nodes with attribute "sex" m, f, m and "score" 2.5, 0.125, 1.
void buildnetwork(int32_t relations) {
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    // "ID" takes attribute index 0, so "sex" is 1 and "score" is 2, the indices used by
    // safeputattrib below.
    graph.alist.add("ID");
    graph.alist.add("sex");
    graph.alist.add("score");
    const char* sex[] = {"m", "f", "m"};
    const char* score[] = {"2.5", "0.125", "1"};
    for (int32_t i = 0; i < 3; ++i) {
        // Keys are "1", "2" and "3", one per node.
        const int32_t n = graph.addnode(20 * (i + 1), 20, std::to_string(i + 1));
        graph.node(n)->safeputattrib(1, sex[i]);
        graph.node(n)->safeputattrib(2, score[i]);
    }
    // Relations are named r1 to rN, with nr kept equal to the count.
    for (int32_t r = 1; r <= relations; ++r) graph.rlist.add("r" + std::to_string(r));
    graph.nr = relations;
    networkloaded = true;
}

class FileDialogsUi : public ::testing::Test {
protected:
    void SetUp() override {
        saved = fs::current_path();
        // Relative names such as "x.vna" or "out.vna" resolve inside the temp folder from here on.
        fs::current_path(folder.dir());
        setprogrampath("/opt/gravlin/gravlin");
    }
    void TearDown() override {
        fs::current_path(saved);
        setprogrampath("");
        resetprogramstate();
    }

    gravlin::testing::tempfolder folder;
    tmemorysettings settings;
    // The store and browser are installed for each test's lifetime and uninstalled in reverse
    // order of declaration.
    scopedsettingsstore store{&settings};
    scriptedbrowser browse;
    scopedfilebrowser installed{&browse};
    fs::path saved;
};

TEST_F(FileDialogsUi, OpenDialogGuessesAsTypedAndLoadsOnOk) {
    TMainForm form;
    TOpenFileDlg dlg(&form);
    dlg.core.layout = [] {};
    // The last file comes up as the preset name, fully selected, so that typing replaces it.
    lastfile = "previous.##h";
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Open Data File");
    EXPECT_EQ(dlg.pFilename->text().toStdString(), "previous.##h");
    EXPECT_EQ(dlg.pFilename->selectedText().toStdString(), "previous.##h");
    EXPECT_TRUE(dlg.formatbuttons[0]->isChecked());
    // The values box shows only for format 0, the format this name presets.
    EXPECT_TRUE(dlg.valuesbox->isVisible());

    const std::string fn = folder.write("x.vna", "*Node data\nID\na\nb\n");
    // Delete clears the selected preset; typing "x.vna" then makes the dialog guess format 1,
    // check network-with-attributes and disable the 1-mode and 2-mode choices.
    QTest::keyClick(dlg.pFilename, Qt::Key_Delete);
    QTest::keyClicks(dlg.pFilename, "x.vna");
    EXPECT_TRUE(dlg.formatbuttons[1]->isChecked());
    EXPECT_TRUE(dlg.pnetplus->isChecked());
    EXPECT_FALSE(dlg.p1net->isEnabled());
    EXPECT_FALSE(dlg.p2net->isEnabled());
    EXPECT_FALSE(dlg.valuesbox->isVisible());

    QTest::mouseClick(dlg.okbutton, Qt::LeftButton);
    // errorcode 0 means the load went through.
    EXPECT_EQ(errorcode, 0);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(graph.np, 2);
    // The title ends with the file name stripped of its extension.
    EXPECT_EQ(form.windowTitle().toStdString(),
              "Gravlin " + getversiontext(programpath()) + " - x");
    // The loaded name is kept in the settings under "LastFile".
    EXPECT_EQ(getregstring("LastFile", ""), "x.vna");
    EXPECT_EQ(form.tieselectorcutofftext(), "0");
}

// The tool bar's Load button: the file picked goes into the dialog's name, whose guess says how
// it loads, whatever format the button presets.
TEST_F(FileDialogsUi, TheLoadButtonOpensEveryKnownFormatByTheNamesGuess) {
    TMainForm form;
    TOpenFileDlg dlg(&form);
    dlg.core.layout = [] {};
    const std::string pajek =
        std::string(GRAVLIN_FIXTURES) + "/../../network/fixtures/pajek/networkx_undirected.net";
    struct row {
        std::string file;
        std::vector<std::string> keys;
    };
    const std::vector<row> rows = {
        {std::string(GRAVLIN_EXAMPLES) + "/kite.vna",
         {"Andre", "Beverly", "Carol", "Diane", "Ed", "Fernando", "Garth", "Heather", "Ike",
          "Jane"}},
        {pajek, {"1", "2", "3"}},
        {folder.write("matrix.dl", "dl n=3\nlabels:\nx,y,z\ndata:\n0 1 0\n0 0 1\n1 0 0\n"),
         {"x", "y", "z"}},
        {folder.write("nodes.txt", "*Node data\nID\na\nb\n"), {"a", "b"}},
    };
    // The Load button is found by its object name.
    QToolButton* load = form.ToolBar1->findChild<QToolButton*>(QStringLiteral("LoadTabrixBtn"));
    ASSERT_NE(load, nullptr);
    for (const row& r : rows) {
        testmessages().clear();
        // The answer is queued before the click, and the browser hands it over when the button
        // asks.
        browse.answers.push_back(r.file);
        QTest::mouseClick(load, Qt::LeftButton);
        // The streamed message runs only on failure, so front() is reached only when there is a
        // box text to read.
        EXPECT_TRUE(testmessages().boxtexts().empty()) << r.file << ": "
                                                        << testmessages().boxtexts().front();
        EXPECT_EQ(errorcode, 0) << r.file;
        std::vector<std::string> keys;
        for (int32_t i = 1; i <= graph.np; ++i) keys.push_back(graph.node(i)->key);
        EXPECT_EQ(keys, r.keys) << r.file;
        // lastfile takes the path exactly as the browser gave it.
        EXPECT_EQ(lastfile, r.file);
    }
    // The loads go through without ever showing the dialog.
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FileDialogsUi, ChoosingAFormatSetsTheTypeOfDataButtons) {
    TMainForm form;
    TOpenFileDlg dlg(&form);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // 1-Mode is checked first, so each row shows what a format does to an earlier choice.
    QTest::mouseClick(dlg.p1net, Qt::LeftButton);
    ASSERT_TRUE(dlg.p1net->isChecked());

    struct row {
        int format;
        std::vector<bool> enabled;  // 1-Mode, Attributes, Network with Attributes, 2-Mode
        QRadioButton* checked;
    };
    const std::vector<row> rows = {
        {1, {false, true, true, false}, dlg.pnetplus},  // VNA: 1-Mode became with attributes
        {3, {true, false, false, true}, dlg.p1net},
        {4, {false, true, false, false}, dlg.pAttr},
        {2, {true, true, false, true}, dlg.pAttr},
        {0, {true, true, false, true}, dlg.pAttr},
    };
    for (const row& r : rows) {
        QRadioButton* format = dlg.formatbuttons[std::size_t(r.format)];
        // The click at x = 6 lands on the radio indicator.
        QTest::mouseClick(format, Qt::LeftButton, Qt::NoModifier, QPoint(6, format->height() / 2));
        ASSERT_TRUE(format->isChecked()) << r.format;
        const std::vector<bool> enabled = {dlg.p1net->isEnabled(), dlg.pAttr->isEnabled(),
                                           dlg.pnetplus->isEnabled(), dlg.p2net->isEnabled()};
        EXPECT_EQ(enabled, r.enabled) << r.format;
        EXPECT_TRUE(r.checked->isChecked()) << r.format;
        EXPECT_EQ(dlg.valuesbox->isVisible(), r.format == 0) << r.format;
    }
}

TEST_F(FileDialogsUi, AfterBrowsingEnterPressesOkNotTheBrowserAgain) {
    TMainForm form;
    TOpenFileDlg dlg(&form);
    dlg.core.layout = [] {};
    const std::string fn = folder.write("picked.vna", "*Node data\nID\na\nb\nc\n");
    browse.answers.push_back(fn);
    bool closed = false;
    // Browsing fills the name and moves focus off Browse, so Return on the focused widget should
    // press OK. If it does not close the window, reject() ends exec() so the test cannot hang.
    testing::whenmodal([&](QWidget* w) {
        QTest::mouseClick(dlg.BrowseButton, Qt::LeftButton);
        EXPECT_EQ(dlg.pFilename->text().toStdString(), fn);
        EXPECT_FALSE(dlg.BrowseButton->hasFocus());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        closed = !w->isVisible();
        if (!closed) static_cast<QDialog*>(w)->reject();
    });
    dlg.exec();
    EXPECT_TRUE(closed);
    // One request only: Return did not open the browser a second time.
    EXPECT_EQ(browse.asked.size(), 1u);
    EXPECT_EQ(graph.np, 3);
}

TEST_F(FileDialogsUi, CluNameGetsItsExtensionAsTypedAndOkWritesTheFile) {
    buildnetwork(1);
    TSaveCluDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The preset name is the first attribute's name with ".clu".
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "ID.clu");
    dlg.ComboBox1->setFocus();
    // Down selects "sex", and the name follows the attribute.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "sex.clu");

    dlg.Edit1->clear();
    dlg.Edit1->setFocus();
    QTest::keyClicks(dlg.Edit1, "net");
    // The extension is added as the name is typed.
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "net.clu");
    // A pasted name with a point stays as it is.
    QApplication::clipboard()->setText(QStringLiteral("my.data"));
    dlg.Edit1->selectAll();
    QTest::keyClick(dlg.Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "my.data");

    browse.answers.push_back(folder.path("sex.clu"));
    // A double click on the name opens the browser, whose recorded request keeps the filter and
    // the overwrite check.
    QTest::mouseDClick(dlg.Edit1, Qt::LeftButton);
    ASSERT_EQ(browse.asked.size(), 1u);
    EXPECT_EQ(browse.asked[0].filter, "Pajek CLU file|*.clu|All files|*.*");
    EXPECT_TRUE(browse.asked[0].confirmoverwrite);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), folder.path("sex.clu"));
    QTest::mouseClick(dlg.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    // "*Vertices 3" heads the file, then one value per node; the sex values m, f, m are written as
    // 1, 2, 1.
    EXPECT_EQ(readfile(folder.path("sex.clu")), "*Vertices 3\r\n1\r\n2\r\n1\r\n");
}

TEST_F(FileDialogsUi, VecOkWritesTheValuesBeforeClosing) {
    buildnetwork(1);
    TExportVecDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.ComboBox1->setFocus();
    // End selects the last attribute, "score".
    QTest::keyClick(dlg.ComboBox1, Qt::Key_End);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "score.vec");
    QTest::mouseClick(dlg.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    smatrix m;
    // The written vector is read back as a one-column matrix, with 1-based rows that match the
    // score values.
    ASSERT_TRUE(readpajekvector(folder.path("score.vec"), m));
    ASSERT_EQ(m.nr, 3);
    EXPECT_EQ(float(m.fget(1, 1)), 2.5F);
    EXPECT_EQ(float(m.fget(2, 1)), 0.125F);
    EXPECT_EQ(float(m.fget(3, 1)), 1.0F);
}

TEST_F(FileDialogsUi, VnaDialogPresetNameRuleAndSave) {
    buildnetwork(1);
    TSaveCompleteVNAdlg dlg;
    // The presets before preset() runs again; with two relations, preset() chooses 0.
    EXPECT_EQ(dlg.WhatToSave->checkedId(), 3);
    EXPECT_EQ(dlg.Delimiter->checkedId(), 1);
    buildnetwork(2);
    dlg.preset();
    EXPECT_EQ(dlg.WhatToSave->checkedId(), 0);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.OutputFn->setFocus();
    QTest::keyClicks(dlg.OutputFn, "out.txt");
    QTest::mouseClick(dlg.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    // OK turns the typed "out.txt" into "out.vna" before writing the file.
    EXPECT_EQ(dlg.OutputFn->text().toStdString(), "out.vna");
    EXPECT_TRUE(fs::exists(folder.path("out.vna")));
    EXPECT_NE(readfile(folder.path("out.vna")).find("*Node data"), std::string::npos);
}

TEST_F(FileDialogsUi, FindProgramAnswersTheEditWhateverTheUserDid) {
    TFindProgramDlg dlg;
    gravlin::testing::whenmodal([&](QWidget* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "Find MAGE program");
        EXPECT_EQ(dlg.Label1->text().toStdString(),
                  "Please identify the folder and filename of the MAGE program.");
        QTest::mouseClick(dlg.ExitBtn, Qt::LeftButton);
    });
    // Leaving without browsing returns the program name unchanged.
    EXPECT_EQ(dlg.findprogram("MAGE"), "MAGE");

    browse.answers.push_back("/usr/bin/mage");
    gravlin::testing::whenmodal([&](QWidget*) {
        QTest::mouseClick(dlg.BrowseBtn, Qt::LeftButton);
        QTest::mouseClick(dlg.ExitBtn, Qt::LeftButton);
    });
    // After browsing, the picked path is the answer.
    EXPECT_EQ(dlg.findprogram("MAGE"), "/usr/bin/mage");
    EXPECT_EQ(browse.asked.back().folder, "/usr/bin");
}

TEST_F(FileDialogsUi, SaveTabrixNetworkOkWritesNothing) {
    Tsavetabrixnetworkdlg dlg;
    dlg.NameEdit->setText(QString::fromStdString(folder.path("net")));
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    // OK sets lastformat to 0, and the temp folder stays empty.
    EXPECT_EQ(dlg.lastformat, 0);
    EXPECT_TRUE(fs::is_empty(folder.dir()));
}

TEST_F(FileDialogsUi, StartUpMakesTheFormsInOrderAndStartsTheBrowserInTheDefaultFolder) {
    fs::create_directory(folder.path("home"));
    // The default folder is stored before start-up, so the open dialog's browser starts there.
    putregstring("DefaultFolder", folder.path("home"));
    std::unique_ptr<tprogramforms> forms = startprogram({});
    // The short wait lets start-up's queued events run before the checks.
    QTest::qWait(50);
    const std::vector<std::string> expected = {"gravlin::TMainForm",
                                               "gravlin::TAboutBoxDlg",
                                               "gravlin::Tlabelpositiondlg",
                                               "gravlin::Tpartitioncolorsdlg",
                                               "gravlin::TAttribShapesDlg",
                                               "gravlin::Tattribsizedlg",
                                               "gravlin::TDefaultFolderDlg",
                                               "gravlin::TEgonetDlg",
                                               "gravlin::TTextDisplayFrm",
                                               "gravlin::TMdsDlg",
                                               "gravlin::TAttribLineColorDlg",
                                               "gravlin::TKeepDeleteNodesDlg",
                                               "gravlin::TRotateDlg",
                                               "gravlin::Tlinewidthdlg",
                                               "gravlin::Trelationtiecolordlg",
                                               "gravlin::Treversedlg",
                                               "gravlin::TSimpleSheet",
                                               "gravlin::Tattriblabelstextdlg",
                                               "gravlin::TRelationDlg",
                                               "gravlin::TSaveCluDlg",
                                               "gravlin::TFactionsDlg",
                                               "gravlin::TNewmanGirvan",
                                               "gravlin::TattriblabelcolorsDlg",
                                               "gravlin::Tcolorlinesbyrelationdlg",
                                               "gravlin::TOrdinationDlg",
                                               "gravlin::TAttribLayoutDlg",
                                               "gravlin::TNodeAttributeEditor",
                                               "gravlin::Tattribcolorsdlg2",
                                               "gravlin::TAddLinkDlg",
                                               "gravlin::TQuorlsChartDlg",
                                               "gravlin::TSaveCompleteVNAdlg",
                                               "gravlin::TOpenFileDlg",
                                               "gravlin::Tlabelsizebyattribdlg",
                                               "gravlin::Tsavetabrixnetworkdlg",
                                               "gravlin::TCircleDlg",
                                               "gravlin::TPropertiesDlg",
                                               "gravlin::TNodePropertiesDlg",
                                               "gravlin::TReciprocalTiesDlg",
                                               "gravlin::TSymmetrizeDlg",
                                               "gravlin::TCentralityDlg",
                                               "gravlin::TStopButtonDlg",
                                               "gravlin::TComponentsDlg",
                                               "gravlin::TPivotalMetricsDlg",
                                               "gravlin::TPREcentralityDlg",
                                               "gravlin::TExportVecDlg",
                                               "gravlin::TArrowHeadsDlg",
                                               "gravlin::TNodeLabelsDlg",
                                               "gravlin::TEdgeWeightsDlg",
                                               "gravlin::TReverseDirectionsDlg",
                                               "gravlin::TProspectsAndLeversDlg",
                                               "gravlin::TGroupByAttributeDlg",
                                               "gravlin::Trandomgraphfrm",
                                               "gravlin::TEgoNetViewer",
                                               "gravlin::TLinkStyleEditor",
                                               "gravlin::TLineStyleByRelation",
                                               "gravlin::TFindProgramDlg",
                                               "gravlin::TLineStyleGeneral",
                                               "gravlin::TLineStyleByTieStrength",
                                               "gravlin::TAskNodeColor",
                                               "gravlin::TAskNodeSize",
                                               "gravlin::TAskNodeShape",
                                               "gravlin::TAskLabelColor",
                                               "gravlin::TAskLabelSize",
                                               "gravlin::TAskLabelStyle",
                                               "gravlin::TAskRimColor",
                                               "gravlin::TCatAttribToRelation",
                                               "gravlin::Tgroupbycontattribute",
                                               "gravlin::TCollapseNodesByAttribute",
                                               "gravlin::TPolishClustering",
                                               "gravlin::TDisplayOptions",
                                               "gravlin::TDeleteNodes",
                                               "gravlin::TAskLineSize",
                                               "gravlin::Tdeleteties",
                                               "gravlin::TArrowSizeByAttr",
                                               "gravlin::Tsetlabelcolorsbyattrib",
                                               "gravlin::Tcolorsbyattrib",
                                               "gravlin::Trimcolorsbyattrib",
                                               "gravlin::Tlabelcolorsbyattrib",
                                               "gravlin::TSymbolColorsByAttrib",
                                               "gravlin::TLineColorsByTieStrength",
                                               "gravlin::TNodeAttribEditor",
                                               "gravlin::TLineColorsByRelation",
                                               "gravlin::TSizeByAttrib",
                                               "gravlin::TSymbolSizeByAttrib",
                                               "gravlin::TLabelSizeByAttrib",
                                               "gravlin::TRimSizeByAttrib",
                                               "gravlin::TLineSizeByRelation",
                                               "gravlin::THeadSizeByRelation"};
    // creationorder lists the class names in the order the forms were built.
    EXPECT_EQ(forms->creationorder, expected);
    EXPECT_FALSE(firstactivation);
    EXPECT_EQ(OpenFileDlg, forms->openfiledlg.get());
    EXPECT_EQ(forms->openfiledlg->core.browserfolder, folder.path("home"));
    EXPECT_EQ(EgoNetViewer, forms->egonetviewer.get());
    EXPECT_EQ(QuorlsChartDlg, forms->quorlschartdlg.get());
    // Destroying the forms clears the global pointers to them.
    forms.reset();
    EXPECT_EQ(OpenFileDlg, nullptr);
    EXPECT_EQ(EgoNetViewer, nullptr);
    EXPECT_EQ(QuorlsChartDlg, nullptr);
}

// The older build makes its link editor right after the attribute layout dialog and none of
// the forms only the current build has.
TEST_F(FileDialogsUi, TheOlderBuildMakesTheLinkEditorAndLeavesOutTheNewerForms) {
    // The current build's order, taken from a program that is started and destroyed within this
    // statement, is the base.
    std::vector<std::string> expected = startprogram({})->creationorder;
    for (const char* newer :
         {"Tsetlabelcolorsbyattrib", "Tcolorsbyattrib", "Trimcolorsbyattrib", "Tlabelcolorsbyattrib",
          "TSymbolColorsByAttrib", "TLineColorsByTieStrength", "TLineColorsByRelation",
          "TSizeByAttrib", "TSymbolSizeByAttrib", "TLabelSizeByAttrib", "TRimSizeByAttrib",
          "TLineSizeByRelation", "THeadSizeByRelation", "TNodeAttribEditor"})
        std::erase(expected, std::string("gravlin::") + newer);
    // The link editor goes right after the attribute layout dialog.
    expected.insert(std::find(expected.begin(), expected.end(), "gravlin::TAttribLayoutDlg") + 1,
                    "gravlin::TEdgeListEditorForm");
    // The current build made no link editor, so its global pointer is still null.
    EXPECT_EQ(EdgeListEditorForm, nullptr);
    olderbuild = true;
    std::unique_ptr<tprogramforms> forms = startprogram({});
    QTest::qWait(50);
    EXPECT_EQ(forms->creationorder, expected);
    EXPECT_EQ(EdgeListEditorForm, forms->edgelisteditorform.get());
    forms.reset();
    EXPECT_EQ(EdgeListEditorForm, nullptr);
}

}  // namespace
}  // namespace gravlin
