/*
 * Checks the main window's menus, tool bar and popup menu against checked-in tab-separated
 * fixtures, one per build variant ("current" and the older "classic"). The fixture helpers split
 * rows into cells: kind, caption, object name, shortcut, status tip, button text, visible, check
 * state, handler, then the recorded effects on the empty and the loaded program. builtrows walks a
 * live TMainForm into rows of the same shape. tprogramwalk runs each fixture command with browsers
 * cancelled, modal windows rejected and colours queued, and joins what it saw into the effect
 * strings. Each parameterized test sets the global olderbuild before it builds forms; later tests
 * drive real clicks and keys and the busy rule.
 */
#include "ui/gv_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classic/ukcoresold.h"
#include "lib/ucommon.h"
#include "network/gv_commands.h"
#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "ui/colorchooser.h"
#include "ui/filebrowser.h"
#include "ui/gv_drawingoptions.h"
#include "ui/gv_edgelisteditor.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_startup.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/gv_textdisplay.h"

namespace gravlin {
namespace {

// The rows of a checked-in menu fixture, without its header.
std::vector<std::string> fixturelines(const std::string& variant) {
    // A missing fixture leaves the stream failed, so both getline calls fail and the result is an
    // empty vector rather than an error.
    std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/menus/" + variant + ".tsv");
    std::vector<std::string> lines;
    std::string line;
    // Reads and drops the first line, the header row, before collecting the data rows.
    std::getline(in, line);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Splits on every tab and keeps empty cells, so the cell count is always the tab count plus one:
// "a\t\tb" gives "a", "" and "b", a trailing tab gives a trailing "", and a line with no tab gives
// one cell.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', start)) {
        result.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    result.push_back(line.substr(start));
    return result;
}

// Inverse of fields: joins the cells with single tabs, so fields(row(c)) == c whenever no cell
// holds a tab.
std::string row(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i > 0 ? "\t" : "") + cells[i];
    return line;
}

std::string text(const QString& s) {
    return s.toStdString();
}

// Renders the check column: "-" for a control that cannot be checked, else "1" or "0" for its
// state.
std::string checkstate(bool checkable, bool checked) {
    return checkable ? (checked ? "1" : "0") : "-";
}

// Reads the dynamic property named by handlerproperty; a control without that property yields an
// invalid QVariant and so an empty string.
std::string handlerof(const QObject& control) {
    return text(control.property(handlerproperty).toString());
}

// The leaves under menu as fixture rows, in menu order.
void walkmenu(const QMenu& menu, const std::string& kind, const std::string& path,
              std::vector<std::string>& rows) {
    // Separators make no row; an action with a submenu recurses and extends the path, so File >
    // Open > Vna text file > Complete becomes the caption "&File > &Open > &Vna text file >
    // &Complete", ampersands kept.
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        const std::string caption = path + text(a->text());
        if (a->menu() != nullptr) {
            walkmenu(*a->menu(), kind, caption + " > ", rows);
            continue;
        }
        // The sixth cell stays empty for menu items because only tool buttons carry a button text;
        // the shortcut is rendered in portable text, such as "Ctrl+C".
        rows.push_back(row({kind, caption, text(a->objectName()),
                            text(a->shortcut().toString(QKeySequence::PortableText)),
                            text(a->statusTip()), "", a->isVisible() ? "1" : "0",
                            checkstate(a->isCheckable(), a->isChecked()), handlerof(*a)}));
    }
}

// What the built window shows, as fixture rows: the menu bar, the tool bar, the popup menu.
std::vector<std::string> builtrows(const TMainForm& form) {
    std::vector<std::string> rows;
    // Each top-level action of the menu bar is dereferenced for its menu, whose caption becomes
    // the first path segment.
    for (QAction* top : form.MainMenu->actions()) {
        walkmenu(*top->menu(), "item", text(top->text()) + " > ", rows);
    }
    // Only tool-bar widgets that are tool buttons or spin boxes make rows; separators and any
    // other widget are passed over.
    for (QAction* a : form.ToolBar1->actions()) {
        QWidget* w = form.ToolBar1->widgetForAction(a);
        const std::string visible = a->isVisible() ? "1" : "0";
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            rows.push_back(
                row({"button", "", text(b->objectName()), "", text(b->toolTip()), text(b->text()),
                     visible, checkstate(b->isCheckable(), b->isChecked()), handlerof(*b)}));
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            // A spin box has no check state, so its row always carries "-" in that column.
            rows.push_back(row({"spacing", "", text(s->objectName()), "", text(s->toolTip()), "",
                                visible, "-", handlerof(*s)}));
        }
    }
    // Popup rows start with an empty path, so their captions are only the item text and any
    // submenu segments.
    walkmenu(*form.PopupMenu1, "popup", "", rows);
    return rows;
}

// One fixture variant: the file name under the fixtures folder and the value given to olderbuild.
struct variant {
    const char* name;
    bool older;
};

class MenuWalk : public ::testing::TestWithParam<variant> {};

// Compares only the static columns: resize(9) drops the two recorded-effect cells and pads short
// rows, and "unbound" rows are skipped because they name a handler with no control.
TEST_P(MenuWalk, BuiltMenusAndToolBarEqualTheFixture) {
    olderbuild = GetParam().older;
    TMainForm form;
    std::vector<std::string> expected;
    for (const std::string& line : fixturelines(GetParam().name)) {
        std::vector<std::string> cells = fields(line);
        cells.resize(9);
        if (cells[0] != "unbound") expected.push_back(row(cells));
    }
    EXPECT_EQ(builtrows(form), expected);
}

// Unbound rows carry their handler name in cell 8; the comparison is by vector, so both the names
// and their order must match unboundhandlers().
TEST_P(MenuWalk, EveryHandlerWithoutAControlIsListedAsUnbound) {
    olderbuild = GetParam().older;
    std::vector<std::string> expected;
    for (const std::string& line : fixturelines(GetParam().name)) {
        if (fields(line)[0] == "unbound") expected.push_back(fields(line)[8]);
    }
    std::vector<std::string> listed;
    for (const tunboundhandler& h : unboundhandlers()) listed.push_back(h.name);
    EXPECT_EQ(listed, expected);
}

// Copy1 must be Ctrl+C with window scope, so it fires whichever child has focus; every other
// action found below the menu bar must have no shortcut.
TEST_P(MenuWalk, CopyIsTheOnlyShortcutAndActsForTheWholeWindow) {
    olderbuild = GetParam().older;
    TMainForm form;
    for (QAction* a : form.MainMenu->findChildren<QAction*>()) {
        if (a->objectName() == "Copy1") {
            EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
            EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
        } else {
            EXPECT_TRUE(a->shortcut().isEmpty()) << text(a->objectName());
        }
    }
}

// A top-level menu's parent widget is not a QMenu, so the cast gives null and it counts as having
// a showing parent.
TEST_P(MenuWalk, SubmenusWithOnlyHiddenItemsAreHidden) {
    olderbuild = GetParam().older;
    TMainForm form;
    // Hidden submenus whose parent shows: those inside them are out of reach anyway.
    std::set<std::string> hidden;
    for (QMenu* m : form.MainMenu->findChildren<QMenu*>()) {
        auto* parent = qobject_cast<QMenu*>(m->parentWidget());
        const bool parentshows = parent == nullptr || parent->menuAction()->isVisible();
        if (!m->menuAction()->isVisible() && parentshows) hidden.insert(text(m->title()));
    }
    EXPECT_EQ(hidden, (std::set<std::string>{"&View", "Default properties"}));
}

// Takes the set difference of the object-name column, current minus classic; controls the older
// build lacks must also be null on an older form.
TEST(MenuWalkOlder, LacksExactlyTheCurrentBuildsControls) {
    std::set<std::string> current, older;
    for (const std::string& line : fixturelines("current")) current.insert(fields(line)[2]);
    for (const std::string& line : fixturelines("classic")) older.insert(fields(line)[2]);
    std::set<std::string> missing;
    for (const std::string& c : current) {
        if (older.count(c) == 0) missing.insert(c);
    }
    EXPECT_EQ(missing, (std::set<std::string>{"ComponentSpacing", "SpeedButton1", "SpeedButton9",
                                              "ByAttribute1", "Fontsize1", "Decimalplaces1"}));
    olderbuild = true;
    TMainForm form;
    EXPECT_EQ(form.ComponentSpacing, nullptr);
    EXPECT_EQ(form.CompDistEditBtn, nullptr);
}

// ---- Effects: every command run on the empty program and on the sample ----

using gravlin::testing::testmessages;

// The sample network loaded by the "loaded" runs and by the later tests.
const std::string sample = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";

// Every browser is cancelled and noted.
class walkbrowser : public filebrowser {
public:
    // Held by reference; the vector must outlive the browser. Both dialogs answer nullopt, which
    // the program sees as a cancelled browse.
    std::vector<std::string>& log;
    explicit walkbrowser(std::vector<std::string>& events) : log(events) {}
    std::optional<std::string> open(const tbrowserequest& r) override {
        log.push_back("browse open " + r.title + " [" + r.filter + "]");
        return std::nullopt;
    }
    std::optional<std::string> save(const tbrowserequest& r) override {
        log.push_back("browse save " + r.title + " [" + r.filter + "]");
        return std::nullopt;
    }
};

// Rejects each modal window as it comes up and notes its class.
class modalrejecter {
public:
    // Polls every 2 ms for the active modal window, which keeps working while the window's own
    // event loop spins; dialogs are rejected and other windows closed. The timer is a member, so
    // polling stops when the rejecter is destroyed.
    explicit modalrejecter(std::vector<std::string>& events) : log_(events) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr) return;
            log_.push_back(std::string("opened ") + classname(*w));
            if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            } else {
                w->close();
            }
        });
        timer_.start(2);
    }
    // The rfind at position 0 is a starts-with test: "gravlin::TOpenFileDlg" becomes
    // "TOpenFileDlg", and names without the prefix pass through unchanged.
    static std::string classname(const QWidget& w) {
        std::string name = w.metaObject()->className();
        const std::string prefix = "gravlin::";
        return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
    }

private:
    std::vector<std::string>& log_;
    QTimer timer_;
};

// What the record compares of the network.
struct tdigest {
    // looks holds one entry per node followed by one per link, so a change to either shows as one
    // "looks" event.
    std::vector<std::string> counts, attributes, relations, positions, looks;
    int32_t version = 0;
};

// Nodes and links are read with 1-based indexes up to np and nl, while attributes and relations
// are 0-based lists.
tdigest digest() {
    tdigest d;
    d.counts = {std::to_string(graph.np), std::to_string(graph.nl), std::to_string(graph.nr)};
    for (int32_t a = 0; a < graph.alist.count(); ++a) d.attributes.push_back(graph.alist[a]);
    for (int32_t r = 0; r < graph.rlist.count(); ++r) d.relations.push_back(graph.rlist[r]);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& n = *graph.node(i);
        // Both coordinates joined as "x,y", one string per node.
        d.positions.push_back(std::to_string(n.x) + "," + std::to_string(n.y));
        d.looks.push_back(std::to_string(n.size) + " " + std::to_string(n.color) + " " +
                          std::to_string(n.font.size) + " " + std::to_string(n.rimsize) + " " +
                          std::to_string(n.labelvisible) + std::to_string(n.getavailable()));
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink& l = *graph.link(k);
        d.looks.push_back(std::to_string(l.size) + " " + std::to_string(l.color) + " " +
                          std::to_string(l.labelvisible) + std::to_string(l.getavailable()));
    }
    d.version = networkversion;
    return d;
}

// Events come in a fixed order: counts, each added attribute, relations, positions, looks,
// version. Only attributes present after and absent before are noted; a removed attribute gives no
// attribute entry.
void notechanges(const tdigest& before, const tdigest& after, std::vector<std::string>& log) {
    if (before.counts != after.counts) log.push_back("counts");
    for (const std::string& a : after.attributes) {
        if (std::find(before.attributes.begin(), before.attributes.end(), a) ==
            before.attributes.end()) {
            log.push_back("attribute " + a);
        }
    }
    if (before.relations != after.relations) log.push_back("relations");
    if (before.positions != after.positions) log.push_back("positions");
    if (before.looks != after.looks) log.push_back("looks");
    if (before.version != after.version) log.push_back("version");
}

// One program for the whole walk; every command starts from File > New (and the sample).
class tprogramwalk {
public:
    // The older program also fills the k-core slot, as its main() does.
    explicit tprogramwalk(bool older) {
        // olderbuild and the older k-core slot are set before startprogram so the forms it builds
        // follow the chosen build.
        olderbuild = older;
        if (older) installolderkcores();
        // Runs from the scratch folder, so files a command writes into the current folder land
        // there.
        changefolder(scratch_.dir().string());
        forms_ = startprogram({});
        form().show();
    }
    // Forms go first, then the k-core slot is cleared and the previous folder restored; scratch_
    // is destroyed after this body, so its folder is no longer current when it goes.
    ~tprogramwalk() {
        forms_.reset();
        setolderkcores(nullptr);
        std::filesystem::current_path(previous_);
    }
    tprogramwalk(const tprogramwalk&) = delete;
    tprogramwalk& operator=(const tprogramwalk&) = delete;
    // Valid only while forms_ holds the forms, that is until the destructor.
    TMainForm& form() { return *forms_->mainform; }

    // Each command starts from File > New, plus the sample when loaded, so no run sees what the
    // previous one left. The before digest is taken after loading, so the load itself is not
    // reported. Example: a command that copies to the clipboard and recolours nodes yields
    // "clipboard; looks"; no events at all yields "-".
    std::string run(const std::vector<std::string>& cells, bool loaded) {
        const std::string kind = cells[0], component = cells[2], handler = cells[8];
        hideforms();
        // Hides windows left by the previous command before resetting, so they do not show up
        // again as this command's "shown" entries.
        form().Reset1Click();
        if (loaded) form().handlecommandline({sample});
        testmessages().clear();
        std::vector<std::string> events;
        {
            walkbrowser browser(events);
            scopedfilebrowser installedbrowser(&browser);
            queuedcolorchooser colors;
            scopedcolorchooser installedchooser(&colors);
            modalrejecter rejecter(events);
            const tdigest before = digest();
            bool copied = false;
            // Disconnected after the events are processed, before copied goes out of scope, so a
            // later clipboard change cannot write through the captured reference.
            const QMetaObject::Connection clip =
                QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                 [&copied] { copied = true; });
            trigger(kind, component, handler);
            // Delivers work the command queued, so its effects are in place before they are
            // recorded.
            QApplication::processEvents();
            QObject::disconnect(clip);
            if (copied) events.push_back("clipboard");
            for (const gravlin::testing::recordedmessage& m : testmessages().record) {
                // A message without a title is written "box <text>", one with a title "prompt
                // <title>: <text>".
                events.push_back((m.title.empty() ? "box " : "prompt " + m.title + ": ") + m.text);
            }
            // Any start recorded by the queued chooser means a colour chooser was opened at least
            // once.
            if (!colors.starts.empty()) events.push_back("colour chooser");
            notechanges(before, digest(), events);
        }
        for (QWidget* w : shownforms()) events.push_back("shown " + modalrejecter::classname(*w));
        std::string joined;
        for (const std::string& e : events) joined += (joined.empty() ? "" : "; ") + e;
        return joined.empty() ? "-" : joined;
    }

private:
    // Menu items trigger every action below the menu bar with that object name; popup items
    // trigger the first match only.
    void trigger(const std::string& kind, const std::string& component,
                 const std::string& handler) {
        if (kind == "item") {
            for (QAction* a :
                 form().MainMenu->findChildren<QAction*>(QString::fromStdString(component))) {
                a->trigger();
            }
        } else if (kind == "popup") {
            form().PopupMenu1->findChild<QAction*>(QString::fromStdString(component))->trigger();
        } else if (kind == "button") {
            auto* b = form().ToolBar1->findChild<QToolButton*>(QString::fromStdString(component));
            // A hidden button cannot take a real mouse click, so click() is used instead.
            if (b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                b->click();
            }
        } else if (kind == "spacing") {
            // The spacing row raises the spin box by one step, which goes through its own value
            // handling.
            form().ComponentSpacing->stepBy(1);
        } else {
            // Unbound handlers have no control, so they are run by matching the fixture's handler
            // name in unboundhandlers().
            for (const tunboundhandler& h : unboundhandlers()) {
                if (handler == h.name) form().runcommand(h.handler, false);
            }
        }
    }

    // Visible top-level windows other than the main window and popup menus; the factions dialog is
    // checked on its own.
    std::vector<QWidget*> shownforms() {
        std::vector<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &form() && w->isVisible() && qobject_cast<QMenu*>(w) == nullptr) {
                shown.push_back(w);
            }
        }
        if (forms_->factionsdlg->isVisible()) shown.push_back(forms_->factionsdlg);
        return shown;
    }

    void hideforms() {
        for (QWidget* w : shownforms()) w->hide();
        // Closes the stop dialog as well, which shownforms does not otherwise hide.
        form().closestopdialog();
    }

    // Declared first, so it is initialized before the constructor body changes folder.
    const std::filesystem::path previous_ = std::filesystem::current_path();
    gravlin::testing::tempfolder scratch_;
    std::unique_ptr<tprogramforms> forms_;
};

// Every command but N10 runs twice, on the empty and on the loaded program; N10, whose trigger
// closes the window, is held back and run last so the window stays open for the others. A missing
// effect cell is compared against "".
TEST_P(MenuWalk, EveryCommandHasTheRecordedEffectOnTheEmptyAndTheLoadedProgram) {
    tprogramwalk walk(GetParam().older);
    std::vector<std::string> lines = fixturelines(GetParam().name);
    std::string exitline;
    std::string recorded;
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = fields(line);
        if (cells[2] == "N10") {
            exitline = line;
            continue;
        }
        const std::string empty = walk.run(cells, false);
        const std::string loaded = walk.run(cells, true);
        recorded += cells[2] + "\t" + cells[8] + "\t" + empty + "\t" + loaded + "\n";
        EXPECT_EQ(empty, cells.size() > 9 ? cells[9] : "") << line;
        EXPECT_EQ(loaded, cells.size() > 10 ? cells[10] : "") << line;
    }
    // With GRAVLIN_MENUWALK_RECORD set to "walk", the current variant writes "walk.current": one
    // line per command with object name, handler, empty effect and loaded effect, tab-separated.
    if (const char* out = std::getenv("GRAVLIN_MENUWALK_RECORD")) {
        std::ofstream(std::string(out) + "." + GetParam().name) << recorded;
    }
    // File > Exit last: the window closes.
    ASSERT_FALSE(exitline.empty());
    walk.form().MainMenu->findChild<QAction*>(QStringLiteral("N10"))->trigger();
    EXPECT_FALSE(walk.form().isVisible());
}

// ---- Busy rule ----

// The older program's hidden Transform > Link Editor opens the editor on the network; what the
// editor wrote shows in the tie selector at once, and the network counts as changed.
TEST(MenuWalkOlder, LinkEditorWritesBackAndTheTieSelectorShowsIt) {
    olderbuild = true;
    std::unique_ptr<tprogramforms> forms = startprogram({});
    TMainForm& form = *forms->mainform;
    form.handlecommandline({sample});
    // The network version before the editor runs; the write-back must raise it by exactly one.
    const int32_t version = networkversion;
    // Runs once the editor is modal: checks that the first tie's relation cell holds "friend",
    // writes "trust" and rejects.
    gravlin::testing::whenmodal([](QWidget* window) {
        auto* editor = qobject_cast<TEdgeListEditorForm*>(window);
        ASSERT_NE(editor, nullptr);
        QAbstractItemModel* sheet = editor->Grid1->model();
        ASSERT_EQ(sheet->data(sheet->index(0, 3)).toString(), QString("friend"));
        sheet->setData(sheet->index(0, 3), QString("trust"));
        editor->reject();
    });
    form.MainMenu->findChild<QAction*>("LinkEditor1")->trigger();
    EXPECT_EQ(graph.rlist[0], "trust");
    EXPECT_EQ(networkversion, version + 1);
    const QAbstractItemModel* relations = form.CheckListBox1->model();
    EXPECT_EQ(relations->data(relations->index(0, 0)).toString(), QString("trust"));
}

// The hidden Options > View > Movie lays the sample out once per relation, ending on the last,
// and shows the listing of the layouts it wrote into the current folder.
TEST(MenuWalkHidden, MoviePlaysOverEveryRelation) {
    tprogramwalk walk(false);
    TMainForm& form = walk.form();
    form.handlecommandline({sample});
    // At least two relations are needed for the movie to move between layouts.
    ASSERT_GE(graph.nr, 2);
    const tdigest before = digest();
    form.MainMenu->findChild<QAction*>(QStringLiteral("Movie1"))->trigger();
    EXPECT_EQ(graph.currentrel, graph.nr);
    EXPECT_NE(digest().positions, before.positions);
    ASSERT_NE(form.textdisplayfrm, nullptr);
    EXPECT_TRUE(form.textdisplayfrm->isVisible());
    // The text display opened by the movie is titled with the name of its listing.
    EXPECT_EQ(form.textdisplayfrm->windowTitle(), QStringLiteral("test.txt"));
    EXPECT_FALSE(form.textdisplayfrm->Memo1->toPlainText().isEmpty());
}

TEST(MenuWalkBusy, DuringASpringRunCommandsWaitAndExitEndsTheRun) {
    tprogramwalk walk(false);
    TMainForm& form = walk.form();
    form.handlecommandline({sample});
    // Installs the Qt message service in place of the test recorder for this scope, so pumpdepth
    // reports the nesting of its event pumping.
    scopedmessageservice installed(&qtmessageservice());
    form.showstopdialog();
    bool checked = false;
    // Fires only from an event pump inside springembedding, which the pumpdepth check confirms;
    // commands run there must leave positions and looks unchanged, and N10 must request a stop.
    QTimer::singleShot(0, &form, [&] {
        ASSERT_GT(qtmessageservice().pumpdepth(), 0);
        const tdigest before = digest();
        form.MainMenu->findChild<QAction*>(QStringLiteral("Gower1"))->trigger();
        QTest::mouseClick(form.ToolBar1->findChild<QToolButton*>(QStringLiteral("IsolatesButton")),
                          Qt::LeftButton);
        const tdigest after = digest();
        EXPECT_EQ(after.positions, before.positions);
        EXPECT_EQ(after.looks, before.looks);
        form.MainMenu->findChild<QAction*>(QStringLiteral("N10"))->trigger();
        EXPECT_TRUE(stoprequested);
        checked = true;
    });
    // The run blocks until it ends; the stop set by N10 ends it, after which the window must be
    // hidden.
    springembedding(true, componentdistance, 2000, squareddistances);
    form.closestopdialog();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(form.isVisible());
}

// ---- Real events ----

class MainMenuUi : public ::testing::Test {
protected:
    // Waits for the window to become active so real mouse clicks reach the menu bar and menus.
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Looks up an action by object name below the menu bar; null if none has that name.
    QAction* named(const char* name) {
        return form.MainMenu->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Clicks the item captioned caption in menu (the menu bar when menu is null) and answers
    // the menu it opens.
    QMenu* clickitem(QWidget* menu, const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text() != caption) continue;
            // The click lands on the centre of the item's rectangle, taken from the menu bar or
            // the menu, whichever menu is.
            QRect place = qobject_cast<QMenuBar*>(menu) != nullptr
                              ? static_cast<QMenuBar*>(menu)->actionGeometry(a)
                              : static_cast<QMenu*>(menu)->actionGeometry(a);
            QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
            if (a->menu() != nullptr) {
                // The wait's result is dropped; the next line reports a submenu that failed to
                // open, with its caption.
                static_cast<void>(QTest::qWaitFor([a] { return a->menu()->isVisible(); }));
                EXPECT_TRUE(a->menu()->isVisible()) << caption.toStdString();
            }
            // Null for a leaf command, so a further caption after it stops clickpath.
            return a->menu();
        }
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }

    // Clicks from the menu bar along the captions, the last one the command.
    void clickpath(std::initializer_list<const char*> captions) {
        // Each caption is clicked in the menu the previous click opened, starting from the menu
        // bar.
        QWidget* menu = form.MainMenu;
        for (const char* caption : captions) {
            ASSERT_NE(menu, nullptr) << "no menu before " << caption;
            menu = clickitem(menu, QString::fromUtf8(caption));
        }
    }

    TMainForm form;
};

TEST_F(MainMenuUi, ClicksThroughTheFileMenuOpenTheOpenFileDialog) {
    // The dialog lives on the stack, so the File > Open item finds a dialog to show modally.
    TOpenFileDlg dialog(&form);
    bool triggered = false;
    QObject::connect(named("Complete2"), &QAction::triggered, [&triggered] { triggered = true; });
    std::string opened;
    testing::whenmodal([&opened](QWidget* w) {
        opened = w->metaObject()->className();
        static_cast<QDialog*>(w)->reject();
    });
    clickpath({"&File", "&Open", "&Vna text file", "&Complete"});
    // Waits until the modal handler has seen the dialog, since the click sequence returns before
    // it opens.
    QTRY_COMPARE(opened, std::string("gravlin::TOpenFileDlg"));
    EXPECT_TRUE(triggered);
}

TEST_F(MainMenuUi, ABadPajekNetworkFileLeavesTheNetworkItsNamesAndTheCaption) {
    TOpenFileDlg dialog(&form);
    form.handlecommandline({sample});
    // Node keys, relation list and attribute list, compared before and after each failed open.
    const auto names = [] {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->key);
        out.push_back(graph.rlist.commatext());
        out.push_back(graph.alist.commatext());
        return out;
    };
    const std::vector<std::string> before = names();
    const int32_t ties = graph.nl;
    const QString caption = form.windowTitle();
    const testing::tempfolder folder;
    // A picture's bytes under a network's name: its third line starts with a "*".
    const std::string picture = folder.write(
        "picture.net", std::string("\x89PNG\n\0\0\0IHDR\n*\x01\x7F\xFF\0\x02\n\xFE", 21));
    // One row per bad file: an empty file and a picture under a network name, each with the one
    // message box it must cause.
    const struct {
        std::string file;
        std::string message;
    } rows[] = {
        {folder.write("empty.net", ""),
         folder.path("empty.net") + " holds no Pajek network (no vertices and no ties)."},
        {picture, picture + " holds no Pajek network (its first section, * on line 3, is not "
                            "one of *Vertices, *Arcs, *Edges, *Arcslist, *Edgeslist)."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        testmessages().clear();
        // selectAll makes the typed path replace whatever the file-name edit already holds.
        testing::whenmodal([&row, &dialog](QWidget*) {
            dialog.pFilename->selectAll();
            QTest::keyClicks(dialog.pFilename, QString::fromStdString(row.file));
            QTest::mouseClick(dialog.okbutton, Qt::LeftButton);
        });
        clickpath({"&File", "&Open", "&Pajek text file", "&Network data"});
        // Waits for the message, since the open runs from the modal dialog after the click path
        // returns.
        QTRY_VERIFY(!testmessages().record.empty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{row.message});
        EXPECT_EQ(names(), before);
        EXPECT_EQ(graph.nl, ties);
        EXPECT_EQ(form.windowTitle(), caption);
    }
}

// With the picture focused, the window-wide Copy1 shortcut copies the picture; with an edit
// focused, Ctrl+C copies the edit's selection instead.
TEST_F(MainMenuUi, CtrlCCopiesThePictureUnlessAnEditHasTheFocus) {
    QGuiApplication::clipboard()->clear();
    form.Image1->setFocus();
    QTest::keyClick(form.Image1, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage picture = form.Image1->picture()->image();
    EXPECT_EQ(copied.size(), picture.size());
    // Both images are converted to RGB32 so a difference in pixel format alone does not fail the
    // comparison.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));

    form.pCutoff->setText(QStringLiteral("2.5"));
    form.pCutoff->setFocus();
    form.pCutoff->selectAll();
    QTest::keyClick(form.pCutoff, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2.5"));
}

// After selectAll the typed "8" replaces the whole value, and the distance follows the edit
// without pressing Enter.
TEST_F(MainMenuUi, TypingInTheSpacingEditSetsTheComponentDistance) {
    form.ComponentSpacing->setFocus();
    form.ComponentSpacing->selectAll();
    QTest::keyClicks(form.ComponentSpacing, QStringLiteral("8"));
    EXPECT_EQ(componentdistance, 8);
}

TEST_F(MainMenuUi, RaisingTheLabelsButtonPresetsOffInTheLabelsDialog) {
    // The forms live on the stack, so form.forms is reset to null at the end to leave no pointer
    // to them once the test ends.
    tprogramforms forms;
    forms.nodelabelsdlg = std::make_unique<TNodeLabelsDlg>(&form);
    form.forms = &forms;
    int checkedid = -1;
    testing::whenmodal([&checkedid, &forms](QWidget* w) {
        checkedid = forms.nodelabelsdlg->onoff->checkedId();
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(form.LabelsButton, Qt::LeftButton);
    // Waits for the dialog to open and record its preset; id 1 is the button the labels dialog
    // starts on here.
    QTRY_COMPARE(checkedid, 1);
    EXPECT_FALSE(form.LabelsButton->isChecked());
    form.forms = nullptr;
}


// 20000 lies above the spin box's range, so the edit shows 9999 while componentdistance keeps
// 20000; proximities index 1 turns on squareddistances.
TEST_F(MainMenuUi, SpringDialogValuesReachTheLayoutAndAClampedSpacingIsNotWrittenBack) {
    form.handlecommandline({sample});
    tprogramforms forms;
    forms.mdsdlg = std::make_unique<TMdsDlg>(&form);
    form.forms = &forms;
    testing::whenmodal([&forms](QWidget* w) {
        // After the dialog's activation, which fills the edits from the settings in force.
        QTest::qWait(100);
        forms.mdsdlg->pMaxit->setText(QStringLiteral("50"));
        forms.mdsdlg->pcompdist->setText(QStringLiteral("20000"));
        forms.mdsdlg->pProximities->setCurrentIndex(1);
        static_cast<QDialog*>(w)->accept();
    });
    named("MDS1")->trigger();
    EXPECT_EQ(maxiterations, 50);
    EXPECT_TRUE(squareddistances);
    // The edit shows what it can; the distance stays as the dialog gave it.
    EXPECT_EQ(form.ComponentSpacing->value(), 9999);
    EXPECT_EQ(componentdistance, 20000);
    form.forms = nullptr;
}

// Names each instance after its variant, such as
// Builds/MenuWalk.BuiltMenusAndToolBarEqualTheFixture/current.
INSTANTIATE_TEST_SUITE_P(Builds, MenuWalk,
                         ::testing::Values(variant{"current", false}, variant{"classic", true}),
                         [](const ::testing::TestParamInfo<variant>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gravlin
