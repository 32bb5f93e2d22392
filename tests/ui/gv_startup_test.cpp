/*
 * Tests how the program starts, stores its window placement and shows its windows. The placement
 * tests install an in-memory settings store whose log records each read and write, and check both
 * the values and the order of access. The RealWindow tests start the whole program with
 * startprogram and read the shared globals it leaves behind (graph, firstactivation,
 * stoprequested, drawimage, drawrect), so each test must close its forms before the next one
 * starts. The last test runs both built programs as child processes and polls their shared
 * settings file until each has registered its own path.
 */
#include "ui/gv_startup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/settingsstore.h"
#include "support/pumpingmessages.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "ui/gv_attribshapesdlg.h"
#include "ui/gv_colorsbyattrib.h"
#include "ui/gv_drawingoptions.h"
#include "ui/gv_egonetdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_relationdlg.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_textdisplay.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::testmessages;

// The caption test drops the last four characters of this path, the ".vna" extension, to get the
// title that File > Open would show.
const std::string example = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";

// ---- Placement ---------------------------------------------------------------------------------

struct placementrow {
    // Test name suffix; PrintTo also uses it, so failures print this instead of the raw bytes.
    const char* name;
    // Value name and text pairs placed under programkey before the load, written as a user might
    // hand-edit them.
    std::vector<std::pair<std::string, std::string>> stored;
    // Expected position after the load, which is (40, 30) when the Left or Top value is rejected.
    QPoint pos;
    QSize size;
};

// Googletest finds this overload by argument-dependent lookup and prints a parameter by its row
// name.
void PrintTo(const placementrow& row, std::ostream* os) {
    *os << row.name;
}

class FormPlacement : public ::testing::TestWithParam<placementrow> {};

// The window is placed at 40,30 with size 300x200 beforehand, so a rejected value leaves that
// number visible in the result.
TEST_P(FormPlacement, ReadsOnlyValuesTheProgramWrites) {
    const placementrow& row = GetParam();
    tmemorysettings store;
    scopedsettingsstore installed(&store);
    // Keys are pairs of programkey and value name; rows that leave a name out test how a missing
    // value is handled.
    for (const auto& [name, text] : row.stored) store.values[{programkey, name}] = text;
    QWidget window;
    window.move(40, 30);
    window.resize(300, 200);

    // Left maps to x and Top to y: the StoredValuesApply row stores Top 12 and Left 20 and expects
    // the position (20, 12).
    loadformplacement(window);

    EXPECT_EQ(window.pos(), row.pos);
    EXPECT_EQ(window.size(), row.size);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(window.isMaximized());
    // All five reads appear in this order, even with an empty store, so the loader reads every
    // name whether or not it is present.
    const std::vector<std::string> order = {
        "read Software\\Vantorel\\Gravlin\\Top", "read Software\\Vantorel\\Gravlin\\Left",
        "read Software\\Vantorel\\Gravlin\\Width", "read Software\\Vantorel\\Gravlin\\Height",
        "read Software\\Vantorel\\Gravlin\\State"};
    EXPECT_EQ(store.log, order);
}

// Each rejection applies to one value alone. For example, NegativeWidthKeepsTheWidth rejects Width
// -50 but applies Height 150, giving 300x150, and UnknownStateKeepsTheState ignores State 9 but
// still moves x to 10.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, FormPlacement,
    ::testing::Values(
        placementrow{"EmptyStoreKeepsTheWindow", {}, {40, 30}, {300, 200}},
        placementrow{"StoredValuesApply",
                     {{"Top", "12"}, {"Left", "20"}, {"Width", "500"}, {"Height", "350"},
                      {"State", "0"}},
                     {20, 12},
                     {500, 350}},
        placementrow{"NegativeWidthKeepsTheWidth", {{"Width", "-50"}, {"Height", "150"}},
                     {40, 30}, {300, 150}},
        placementrow{"SizeBelowTheSmallestKeepsIt", {{"Width", "99"}, {"Height", "0"}},
                     {40, 30}, {300, 200}},
        placementrow{"UnknownStateKeepsTheState", {{"State", "9"}, {"Left", "10"}}, {10, 30},
                     {300, 200}},
        placementrow{"NotADecimalNumberKeepsTheValue", {{"Left", "$10"}, {"Top", " 5"}},
                     {40, 30}, {300, 200}},
        placementrow{"WindowOffEveryScreenKeepsItsPosition", {{"Left", "-5000"}, {"Top", "-4000"}},
                     {40, 30}, {300, 200}}),
    [](const ::testing::TestParamInfo<placementrow>& info) { return info.param.name; });

// Saving writes the same five names in the same order that loading reads them; State "0" is the
// value stored for a normal window that is neither minimized nor maximized.
TEST(FormPlacementSave, WritesFramePositionSizeAndState) {
    tmemorysettings store;
    scopedsettingsstore installed(&store);
    QWidget window;
    window.move(25, 35);
    window.resize(410, 220);

    saveformplacement(window);

    const std::vector<std::string> order = {
        "write Software\\Vantorel\\Gravlin\\Top", "write Software\\Vantorel\\Gravlin\\Left",
        "write Software\\Vantorel\\Gravlin\\Width", "write Software\\Vantorel\\Gravlin\\Height",
        "write Software\\Vantorel\\Gravlin\\State"};
    EXPECT_EQ(store.log, order);
    EXPECT_EQ((store.values[{programkey, "Top"}]), "35");
    EXPECT_EQ((store.values[{programkey, "Left"}]), "25");
    EXPECT_EQ((store.values[{programkey, "Width"}]), "410");
    EXPECT_EQ((store.values[{programkey, "Height"}]), "220");
    EXPECT_EQ((store.values[{programkey, "State"}]), "0");
}

// ---- The real window ---------------------------------------------------------------------------

// Pixels whose channels differ by more than 32 outside the masked boxes; the diff image marks
// them red.
int64_t differentpixels(const QImage& a, const QImage& b, const std::vector<QRect>& masks,
                        QImage& diff) {
    // The diff image starts white: masked pixels become light blue, differing pixels red, and
    // matching pixels stay white.
    diff = QImage(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    int64_t count = 0;
    // The loops read b at a's coordinates, so b must be at least as large as a; the caller asserts
    // that both sizes are equal before calling.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Every pixel is tested against every mask, so the cost grows with the pixel count
            // times the number of masks; three masks are enough here.
            const bool masked = std::any_of(masks.begin(), masks.end(),
                                            [x, y](const QRect& r) { return r.contains(x, y); });
            if (masked) {
                diff.setPixel(x, y, qRgb(200, 200, 255));
                continue;
            }
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Each channel has its own tolerance. A red of 100 against 140 differs by 40 and is
            // counted, while 100 against 130 differs by 30 and is not.
            const bool differs = std::abs(qRed(p) - qRed(q)) > 32 ||
                                 std::abs(qGreen(p) - qGreen(q)) > 32 ||
                                 std::abs(qBlue(p) - qBlue(q)) > 32;
            if (differs) {
                ++count;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    return count;
}

QRect boxin(const QWidget& window, const QWidget& part) {
    // Maps the part's top-left corner into the window's coordinates and keeps the part's size,
    // which gives a mask rectangle in the same space as window.grab().
    return QRect(part.mapTo(&window, QPoint(0, 0)), part.size());
}

class RealWindow : public ::testing::Test {
protected:
    // Saves the working folder because startprogram moves into the stored default folder, and
    // TearDown moves back.
    void SetUp() override {
        savedfolder_ = fs::current_path();
        // Sends QSettings' user-scope INI files into config_, so the Vantorel files the tests read
        // back are written there and not in the real user's settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(config_.dir().string()));
        savedstyle_ = QApplication::style()->name();
        // A fixed style keeps the screenshot comparable to the stored reference picture whatever
        // style the machine would pick.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The program path becomes this test binary, which is the value later expected under the
        // Gravlin key of Shared.ini.
        setprogrampath(QCoreApplication::applicationFilePath().toStdString());
    }
    void TearDown() override {
        fs::current_path(savedfolder_);
        QApplication::setStyle(QStyleFactory::create(savedstyle_));
    }

    fs::path savedfolder_;
    testing::tempfolder config_;
    testing::tempfolder data_;
    QString savedstyle_;
    // Members are built in declaration order, so the real Qt settings store and the message
    // service, which routes messages through pumping_ and counts its pumps, are installed before
    // any test body runs.
    scopedsettingsstore installed_{&qtsettingsstore()};
    testing::pumpingmessages pumping_;
    scopedmessageservice messages_{&pumping_};
};

TEST_F(RealWindow, StartsOnTheSampleDrawsItStopsASpringRunAndStoresPlacement) {
    // A placement that fits the offscreen screen; the default folder the window starts in.
    putreginteger("Left", 4);
    putreginteger("Top", 4);
    putreginteger("Width", 780);
    putreginteger("Height", 560);
    putreginteger("State", 0);
    putregstring("DefaultFolder", data_.dir().string());

    std::unique_ptr<tprogramforms> forms = startprogram({example});
    TMainForm& form = *forms->mainform;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The test waits for the program to finish handling its first activation, which loads the file
    // and draws it, before checking anything.
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    QTest::qWait(100);

    // What the first activation shows: the caption names the file as File > Open does, its
    // path without the extension.
    EXPECT_EQ(form.windowTitle().toStdString(),
              "Gravlin 2.141 - " + example.substr(0, example.size() - 4));
    EXPECT_EQ(form.pos(), QPoint(4, 4));
    EXPECT_EQ(form.size(), QSize(780, 560));
    EXPECT_EQ(form.nodecounttext(), "10 nodes.");
    EXPECT_EQ(form.tiecounttext(), "18 ties.");
    EXPECT_NE(form.Memo1->toPlainText().toStdString().find("Reading file "), std::string::npos);
    EXPECT_FALSE(form.Memo1->isVisible());
    EXPECT_EQ(fs::current_path(), data_.dir());
    EXPECT_EQ(form.ComponentSpacing->value(), componentdistance);
    EXPECT_TRUE(testmessages().record.empty()) << testmessages().record[0].text;
    ASSERT_EQ(graph.np, 10);
    const QImage picture = form.Image1->picture()->image().copy();
    // Node numbers run from 1 to np; the pixel at each node's centre must have that node's colour.
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& n = *graph.node(i);
        const TColor c = colortorgb(n.color);
        EXPECT_EQ(QColor(picture.pixel(n.x, n.y)), QColor(getrvalue(c), getgvalue(c), getbvalue(c)))
            << n.key << " at " << n.x << "," << n.y;
    }

    // The window as a whole against the reviewed picture, banner and counts masked.
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string saved = std::string(GRAVLIN_TEST_OUTPUT) + "/mainwindow.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(saved)));
    const QImage reference =
        QImage(QString::fromStdString(std::string(GRAVLIN_FIXTURES) + "/mainwindow.png"))
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << "no reference picture; this run's is " << saved;
    ASSERT_EQ(shot.size(), reference.size()) << saved;
    // The masks cover a 420x65 strip at the top-left of the drawing, where the banner would be,
    // and the two status counts.
    const QPoint drawing = form.Image1->mapTo(&form, QPoint(0, 0));
    const std::vector<QRect> masks = {
        QRect(drawing, QSize(420, 65)),
        boxin(form, *form.NumNodesStatus),
        boxin(form, *form.NumTiesStatus),
    };
    QImage diff;
    const int64_t differing = differentpixels(shot, reference, masks, diff);
    // The test fails only when more than 1% of pixels differ. For a 780 by 560 shot, 436800
    // pixels, it takes more than 4368 differing pixels.
    if (differing * 100 > int64_t{shot.width()} * shot.height()) {
        diff.save(QString::fromStdString(std::string(GRAVLIN_TEST_OUTPUT) + "/mainwindow-diff.png"));
        ADD_FAILURE() << differing << " pixels differ from the reference; see " << saved
                      << " and mainwindow-diff.png beside it";
    }

    // A spring run as the tool bar starts it, ended by a click on Stop.
    ASSERT_NE(forms->stopbuttondlg, nullptr);
    networkhost().showstopdialog();
    EXPECT_TRUE(forms->stopbuttondlg->isVisible());
    // A zero-delay timer queues the click, which then runs from inside the message pumping of the
    // blocking spring run below and not before it.
    QTimer::singleShot(0, forms->stopbuttondlg, [&forms] {
        QTest::mouseClick(forms->stopbuttondlg->BitBtn1, Qt::LeftButton);
    });
    pumping_.pumps = 0;
    springembedding(true, componentdistance, maxiterations, squareddistances);
    // At least one pump, but fewer than maxiterations, shows that the click ended the run early
    // instead of letting it run to its limit.
    EXPECT_GE(pumping_.pumps, 1);
    EXPECT_LT(pumping_.pumps, maxiterations);
    EXPECT_FALSE(forms->stopbuttondlg->isVisible());
    // The stop flag is expected to be cleared again once the stopped run has returned.
    EXPECT_FALSE(stoprequested);
    EXPECT_FALSE(form.layoutrunning());

    // Closing with a real close event stores the placement and the default folder.
    ASSERT_TRUE(form.close());
    // The files lie under config_ because of the setPath call in SetUp.
    const QString vantorel = QString::fromStdString((config_.dir() / "Vantorel").string());
    QSettings own(vantorel + "/Gravlin.ini", QSettings::IniFormat);
    EXPECT_EQ(own.value("Top").toString(), "4");
    EXPECT_EQ(own.value("Left").toString(), "4");
    EXPECT_EQ(own.value("Width").toString(), "780");
    EXPECT_EQ(own.value("Height").toString(), "560");
    EXPECT_EQ(own.value("State").toString(), "0");
    EXPECT_EQ(own.value("DefaultFolder").toString().toStdString(), data_.dir().string());
    QSettings shared(vantorel + "/Shared.ini", QSettings::IniFormat);
    EXPECT_EQ(shared.value("Gravlin").toString(), QCoreApplication::applicationFilePath());
}

// The first picture was made at the design size: on a screen larger than the design it filled a
// corner of the drawing and left the rest grey, and random positions ignored the window.
TEST_F(RealWindow, FirstPictureFillsTheDrawingAreaTheWindowIsShownWith) {
    std::string ring = "*Tie data\nFROM TO\n";
    // Node i ties to i % 150 + 1, so n150 ties back to n1 and the 150 ties close a single ring.
    for (int32_t i = 1; i <= 150; ++i) ring += "n" + intstr(i, 0) + " n" + intstr(i % 150 + 1, 0) + "\n";
    // The sample keeps its stored positions; the ring's nodes are placed at random.
    for (const std::string& file : {example, data_.write("ring.vna", ring)}) {
        SCOPED_TRACE(file);
        // A new user's start: no stored placement, so the window takes the screen's work area
        // (the second start reads the placement the first one stored on closing).
        std::unique_ptr<tprogramforms> forms = startprogram({file});
        TMainForm& form = *forms->mainform;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);

        const QSize area = form.Image1->size();
        // A drawing taller than the design client height less the toolbar shows that the picture
        // follows the window's real size and not the design size.
        EXPECT_GT(area.height(), TMainForm::designclientheight - TMainForm::toolbarheight);
        ASSERT_EQ(drawimage, form.Image1->picture());
        const QImage picture = form.Image1->picture()->image().copy();
        EXPECT_EQ(picture.width(), area.width());
        EXPECT_EQ(picture.height(), area.height());
        // drawrect must span the same width and height as the drawing area, so later drawing uses
        // the whole of it.
        EXPECT_EQ(drawrect.Right - drawrect.Left, area.width());
        EXPECT_EQ(drawrect.Bottom - drawrect.Top, area.height());
        // A white bottom-right pixel shows that the picture was painted to the far corner, with no
        // unpainted grey left there.
        EXPECT_EQ(QColor(picture.pixel(area.width() - 1, area.height() - 1)).name(), "#ffffff");
        ASSERT_GT(graph.np, 0);
        for (int32_t i = 1; i <= graph.np; ++i) {
            const tnode& n = *graph.node(i);
            // Each node must fit inside the area together with its size on every side, including
            // the randomly placed ring nodes.
            EXPECT_TRUE(n.x - n.size >= 0 && n.x + n.size < area.width() && n.y - n.size >= 0 &&
                        n.y + n.size < area.height())
                << n.key << " at " << n.x << "," << n.y << " in " << area.width() << "x"
                << area.height();
        }
        // The network alone: no banner over it.
        graph.draw(true);
        // Redrawing the network alone gives the same image, so the first picture carried no
        // banner.
        EXPECT_TRUE(form.Image1->picture()->image() == picture);
        EXPECT_TRUE(testmessages().record.empty());
        // Closing stores the placement that the second pass reads; resetting the program state
        // keeps the first file's graph from carrying over.
        form.close();
        forms.reset();
        resetprogramstate();
    }
}

// A new user's start on the sample: the main window's frame is the work area less 2 px at the
// top left; the forms the commands show are filled as they show (a window manager need not
// activate them), stand within the work area, and a modal dialog, or a form opened beside it,
// opens above the stay-on-top shapes dialog.
TEST_F(RealWindow, FormsShowFilledWithinTheWorkAreaAndModalsOnTop) {
    std::unique_ptr<tprogramforms> forms = startprogram({example});
    TMainForm& form = *forms->mainform;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is the work area less 2 px at the top left. For example, a 1024x768 work area
    // gives QRect(2, 2, 1022, 766).
    EXPECT_EQ(form.frameGeometry(), QRect(2, 2, area.width() - 2, area.height() - 2));
    // Menu actions are found by object name, and triggering one runs its command as a click would.
    const auto trigger = [&form](const char* component) {
        form.MainMenu->findChild<QAction*>(QString::fromLatin1(component))->trigger();
    };
    const auto within = [&area](const QWidget& w) { return area.contains(w.frameGeometry()); };

    trigger("Egonets1");
    const TEgonetDlg& ego = *forms->egonetdlg;
    EXPECT_EQ(ego.CheckListBox1->count(), 10);
    EXPECT_EQ(ego.CheckListBox1->item(9)->text().toStdString(), "Jane");

    trigger("General1");
    const TPropertiesDlg& general = *forms->propertiesdlg;
    std::vector<std::string> fields;
    for (const QLineEdit* e : {general.pZoomFactorX, general.pZoomFactorY, general.pLeftMargin,
                               general.pRightMargin, general.pTopMargin, general.pBottomMargin})
        fields.push_back(e->text().toStdString());
    EXPECT_EQ(fields, (std::vector<std::string>{"1.000", "1.000", "20", "20", "20", "20"}));

    trigger("Multirelationselection1");
    const TRelationDlg& relations = *forms->relationdlg;
    std::vector<std::string> names;
    for (int i = 0; i < relations.CheckListBox1->count(); ++i)
        names.push_back(relations.CheckListBox1->item(i)->text().toStdString());
    // The list holds the sample's two relations plus the "*kite.vna" entry.
    EXPECT_EQ(names, (std::vector<std::string>{"friend", "advice", "*kite.vna"}));

    QTest::mouseClick(form.ToolBar1->findChild<QToolButton*>(QStringLiteral("ShapeSelectorButton")),
                      Qt::LeftButton);
    const TAttribShapesDlg& shapes = *forms->attribshapesdlg;
    EXPECT_EQ(shapes.ComboBox1->count(), 3);
    EXPECT_EQ(shapes.ComboBox1->placeholderText().toStdString(), "Select Attribute:");

    QTest::qWait(50);
    for (const QWidget* w : std::vector<const QWidget*>{&form, &ego, &general, &relations, &shapes})
        EXPECT_TRUE(within(*w)) << w->windowTitle().toStdString();

    bool ontop = false;
    // The callback runs once the modal dialog opens; it records the stay-on-top flag and rejects
    // the dialog so the triggered command can return.
    testing::whenmodal([&ontop](QWidget* w) {
        ontop = w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        static_cast<QDialog*>(w)->reject();
    });
    trigger("Attribute1");
    EXPECT_TRUE(ontop);

    // Properties > Nodes > Symbols > Color > Attribute-based, which does not wait: above the
    // shapes too.
    trigger("ColorClasses1");
    // Unlike Attribute1, this form is not modal, so it is checked right after the trigger with no
    // whenmodal callback.
    const QWidget& colours = *forms->symbolcolorsbyattrib;
    ASSERT_TRUE(colours.isVisible());
    EXPECT_TRUE(colours.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    form.close();
}

TEST_F(RealWindow, TheTextWindowIsMadeAtStartAndShowsWhatTheCoreAsks) {
    // Started with no file, which is enough for the text window and the stop dialog.
    std::unique_ptr<tprogramforms> forms = startprogram({});
    TMainForm& form = *forms->mainform;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    ASSERT_NE(forms->textdisplayfrm, nullptr);
    EXPECT_EQ(form.textdisplayfrm, forms->textdisplayfrm.get());
    EXPECT_FALSE(forms->textdisplayfrm->isVisible());

    // The CRLF endings come back as LF line breaks, the trailing break is dropped, and the leading
    // spaces are kept.
    const std::string fn = data_.write("test.txt", "first\r\n  second\r\n");
    networkhost().showtextfile(fn);
    EXPECT_TRUE(forms->textdisplayfrm->isVisible());
    EXPECT_EQ(forms->textdisplayfrm->Memo1->toPlainText().toStdString(), "first\n  second");
    EXPECT_TRUE(form.close());
}

TEST_F(RealWindow, CloseDuringALayoutAsksItToStop) {
    std::unique_ptr<tprogramforms> forms = startprogram({});
    TMainForm& form = *forms->mainform;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);

    // Showing the stop dialog puts the window into its layout-running state without starting a
    // real layout.
    networkhost().showstopdialog();
    ASSERT_TRUE(form.layoutrunning());
    // Input to the window is held back while the layout runs.
    form.ComponentSpacing->setFocus();
    // The Up key is held back, so the spin box keeps the value 5.
    QTest::keyClick(form.ComponentSpacing, Qt::Key_Up);
    EXPECT_EQ(form.ComponentSpacing->value(), 5);
    // The close is accepted but only asks for a stop; the layout ends when the stop dialog is
    // closed.
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(stoprequested);
    networkhost().closestopdialog();
    EXPECT_FALSE(form.layoutrunning());
}

// ---- Both programs -----------------------------------------------------------------------------

void smoketest(const char* program) {
    const testing::tempfolder scratch;
    const fs::path& config = scratch.dir();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child show its window without a display; XDG_CONFIG_HOME
    // keeps its settings in scratch, where Shared.ini is polled.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.string()));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(config.string()));
    process.start(QString::fromUtf8(program), {QString::fromStdString(example)});
    ASSERT_TRUE(process.waitForStarted(30000)) << program;

    const QString shared = QString::fromStdString((config / "Vantorel" / "Shared.ini").string());
    QString registered;
    QElapsedTimer clock;
    clock.start();
    // The limit only guards against a hang.
    while (registered.isEmpty() && clock.elapsed() < 120000 &&
           process.state() == QProcess::Running) {
        QTest::qWait(50);
        registered = QSettings(shared, QSettings::IniFormat).value("Gravlin").toString();
    }
    // The running state is read before the kill, so a child that ended by itself is reported with
    // its standard error.
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(30000);
    EXPECT_TRUE(running) << program << " ended early: "
                         << process.readAllStandardError().toStdString();
    ASSERT_FALSE(registered.isEmpty()) << program << " registered no path";
    // Both paths are made canonical, so a relative or symlinked program path still compares equal.
    EXPECT_EQ(fs::canonical(registered.toStdString()), fs::canonical(program));
}

// Both builds must start on the sample and register their own paths.
TEST(BothPrograms, StartOnTheSampleAndRegisterTheirPath) {
    smoketest(GRAVLIN_PROGRAM);
    smoketest(GRAVLIN_CLASSIC_PROGRAM);
}

}  // namespace
}  // namespace gravlin
