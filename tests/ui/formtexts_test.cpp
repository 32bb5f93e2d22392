// Every form, shown on the sample network in the fonts Debian ships, shows each of its texts in
// full: no window is narrower than its title bar needs, no label, button, group title or combo
// narrower than what it holds, no header of a grid narrower than its title; the panels docked
// in the main window and the prompts that commands open as well.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/gv_keyactors.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/tempfolder.h"
#include "ui/gv_factionsdlg.h"
#include "ui/gv_mainform.h"
#include "ui/gv_startup.h"
#include "ui/gv_stopbuttondlg.h"
#include "ui/ugridview.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;

const std::string example = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";

// The style options the widgets fill themselves, reached through their own (protected) fillers.
struct comboopener : QComboBox {
    static constexpr auto fill = &comboopener::initStyleOption;
};
struct groupopener : QGroupBox {
    static constexpr auto fill = &groupopener::initStyleOption;
};
struct checkopener : QCheckBox {
    static constexpr auto fill = &checkopener::initStyleOption;
};
struct radioopener : QRadioButton {
    static constexpr auto fill = &radioopener::initStyleOption;
};
struct pushopener : QPushButton {
    static constexpr auto fill = &pushopener::initStyleOption;
};

// A text that does not fit where it is shown.
struct tclipped {
    std::string form;
    std::string control;
    std::string text;
    int needs;
    int has;
};

std::ostream& operator<<(std::ostream& out, const tclipped& c) {
    return out << c.form << " " << c.control << " \"" << c.text << "\": needs " << c.needs
               << " px, has " << c.has;
}

// The text as drawn: "&x" shows x underlined, "&&" one "&".
QString withoutmnemonics(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

int widestline(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

class tformtexts {
public:
    explicit tformtexts(const QWidget& form) : form_(form) {}

    std::vector<tclipped> clipped;

    void check() {
        title();
        for (const QLabel* l : form_.findChildren<QLabel*>()) label(*l);
        for (const QComboBox* c : form_.findChildren<QComboBox*>()) combo(*c);
        for (const QGroupBox* g : form_.findChildren<QGroupBox*>()) group(*g);
        for (const QCheckBox* b : form_.findChildren<QCheckBox*>())
            button<checkopener>(*b, QStyle::SE_CheckBoxContents);
        for (const QRadioButton* b : form_.findChildren<QRadioButton*>())
            button<radioopener>(*b, QStyle::SE_RadioButtonContents);
        for (const QPushButton* b : form_.findChildren<QPushButton*>())
            button<pushopener>(*b, QStyle::SE_PushButtonContents);
        for (const QTableView* t : form_.findChildren<QTableView*>()) table(*t);
    }

private:
    bool shown(const QWidget& w) const { return w.isVisibleTo(&form_) && w.width() > 0; }

    // A window manager cuts a title its window is too narrow for.
    void title() {
        if (!form_.isWindow() || form_.windowTitle().isEmpty()) return;
        note(form_, form_.windowTitle(), titlebarwidth(form_), form_.width());
    }

    void note(const QWidget& w, const QString& text, int needs, int has) {
        if (needs > has) {
            clipped.push_back({form_.metaObject()->className(),
                               &w == &form_ ? "title" : w.objectName().toStdString(),
                               text.toStdString(), needs, has});
        }
    }

    void label(const QLabel& l) {
        if (!shown(l) || l.text().isEmpty() || l.textFormat() == Qt::RichText) return;
        const QString text = l.buddy() != nullptr ? withoutmnemonics(l.text()) : l.text();
        const QRect room =
            l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
        const QFontMetrics metrics = l.fontMetrics();
        if (l.wordWrap()) {
            note(l, text, l.heightForWidth(l.width()), l.height());
            return;
        }
        const int indent = std::max(l.indent(), 0);
        note(l, text, widestline(metrics, text), room.width() - indent);
    }

    // The combo shows its prompt, and whichever entry the user chooses, whole.
    void combo(const QComboBox& c) {
        if (!shown(c)) return;
        QStyleOptionComboBox option;
        (c.*comboopener::fill)(&option);
        QString widest = c.currentIndex() < 0 ? c.placeholderText() : c.currentText();
        for (int i = 0; i < c.count(); ++i) {
            const QString item = c.itemText(i);
            if (c.fontMetrics().horizontalAdvance(item) > c.fontMetrics().horizontalAdvance(widest))
                widest = item;
        }
        if (widest.isEmpty()) return;
        const QRect field = c.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, &c);
        // The label is drawn a pixel in from each side of the field.
        note(c, widest, c.fontMetrics().horizontalAdvance(widest), field.width() - 2);
    }

    // The headers of a table: the sections of its header bars, and in a grid, which has none,
    // the fixed rows and columns that stand for them; where the fixed rows are an empty margin,
    // the row below them holds the column titles.
    void table(const QTableView& t) {
        if (!shown(t) || t.model() == nullptr) return;
        const QAbstractItemModel& model = *t.model();
        const QHeaderView& top = *t.horizontalHeader();
        const int headermargin = top.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &top);
        for (int c = 0; top.isVisibleTo(&form_) && c < model.columnCount(); ++c) {
            if (t.isColumnHidden(c)) continue;
            const QString text = model.headerData(c, Qt::Horizontal).toString();
            note(t, text, top.fontMetrics().horizontalAdvance(text) + 2 * headermargin,
                 top.sectionSize(c));
        }
        const auto* grid = qobject_cast<const tgridtablemodel*>(&model);
        if (grid == nullptr) return;
        // A cell's text is drawn within the focus frame's margin and a pixel on each side.
        const int cellmargin =
            2 * (t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1);
        const int gridline = t.showGrid() ? 1 : 0;
        const int titles = titlerows(model, grid->grid().FixedRows);
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                const bool header = r < titles || c < grid->grid().FixedCols;
                if (!header || t.isColumnHidden(c) || t.isRowHidden(r)) continue;
                const QString text = model.data(model.index(r, c)).toString();
                if (text.isEmpty()) continue;
                // A cell elides a text wider than its room by a fraction of a pixel.
                const int needs = int(std::ceil(QFontMetricsF(t.font()).horizontalAdvance(text)));
                note(t, text, needs + cellmargin, t.columnWidth(c) - gridline);
            }
        }
    }

    // The rows from the top that hold column titles: the fixed ones, and the next one too when
    // the fixed rows hold no text.
    static int titlerows(const QAbstractItemModel& model, int fixed) {
        for (int r = 0; r < fixed; ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                if (!model.data(model.index(r, c)).toString().isEmpty()) return fixed;
            }
        }
        return std::min(fixed + 1, model.rowCount());
    }

    void group(const QGroupBox& g) {
        if (!shown(g) || g.title().isEmpty()) return;
        QStyleOptionGroupBox option;
        (g.*groupopener::fill)(&option);
        const QRect title =
            g.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &g);
        note(g, g.title(), title.right() + 1, g.width());
    }

    template <typename opener, typename B>
    void button(const B& b, QStyle::SubElement contents) {
        if (!shown(b) || b.text().isEmpty()) return;
        QStyleOptionButton option;
        (b.*opener::fill)(&option);
        const QRect room = b.style()->subElementRect(contents, &option, &b);
        const QString text = withoutmnemonics(b.text());
        int needs = b.fontMetrics().horizontalAdvance(text);
        if (!b.icon().isNull()) needs += b.iconSize().width() + 4;
        note(b, text, needs, room.width());
    }

    const QWidget& form_;
};

class FormTexts : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        fs::current_path(folder_.dir());
        savedstyle_ = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    void TearDown() override {
        QApplication::setStyle(QStyleFactory::create(savedstyle_));
        fs::current_path(saved_);
        resetprogramstate();
    }

    fs::path saved_;
    QString savedstyle_;
    gravlin::testing::tempfolder folder_;
    tmemorysettings settings_;
    scopedsettingsstore store_{&settings_};
};

// The analyses whose attribute names are among the longest: the ego measures ("Constraint"),
// the pivotal metrics ("Alpha_Attenuation_0.5") and prospects and levers ("Alpha_Leverage").
void addlongattributes(TMainForm& form) {
    form.MainMenu->findChild<QAction*>(QStringLiteral("Egomeasures1"))->trigger();
    runpivotalmetrics(tpivotaloptions{});
    tprospectsoptions prospects;
    prospects.adoption = graph.GetAttributePosition("Constraint", false);
    runprospectsandlevers(prospects);
}

TEST_F(FormTexts, EveryFormShowsItsTextsWhole) {
    // The program's font as Debian ships it: what the sizes are made for.
    ASSERT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "DejaVu Sans");
    std::unique_ptr<tprogramforms> forms = startprogram({example});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forms->mainform.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    ASSERT_EQ(graph.np, 10);
    addlongattributes(*forms->mainform);
    for (const char* name : {"Constraint", "Alpha_Attenuation_0.5", "Alpha_Leverage"})
        ASSERT_GE(graph.GetAttributePosition(name, false), 0) << name;
    // The panels that dock in the main window show with it.
    forms->factionsdlg->showdocked();
    forms->stopbuttondlg->show();

    std::vector<tclipped> clipped;
    for (QWidget* form : QApplication::topLevelWidgets()) {
        if (!QString::fromLatin1(form->metaObject()->className()).startsWith("gravlin::")) continue;
        const bool wasshown = form->isVisible();
        form->show();
        QTest::qWait(10);
        tformtexts texts(*form);
        texts.check();
        clipped.insert(clipped.end(), texts.clipped.begin(), texts.clipped.end());
        if (!wasshown) form->hide();
    }
    for (const tclipped& c : clipped) ADD_FAILURE() << c;
    forms->stopbuttondlg->hide();
    forms->mainform->close();
}

// The prompts that open only while a command asks: what open shows, checked as it shows and
// then closed with Esc. The title it had, and what it cut.
std::vector<tclipped> promptclipped(const std::function<void()>& open, QString& title) {
    std::vector<tclipped> clipped;
    gravlin::testing::whenmodal([&](QWidget* window) {
        QTest::qWait(10);
        title = window->windowTitle();
        tformtexts texts(*window);
        texts.check();
        clipped = texts.clipped;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    open();
    return clipped;
}

TEST_F(FormTexts, EveryPromptShowsItsTitleAndTextsWhole) {
    std::unique_ptr<tprogramforms> forms = startprogram({example});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forms->mainform.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    scopedmessageservice real(&qtmessageservice());
    const auto menu = [&forms](const char* name) {
        return [&forms, name] {
            forms->mainform->MainMenu->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        };
    };
    struct promptrow {
        std::function<void()> open;
        const char* title;
    };
    const std::vector<promptrow> rows = {
        {menu("CreateNewRelation1"), "Create Relation"},
        {menu("Size4"), "Arrow Properties"},
        {menu("Sharpness1"), "Arrowhead Properties"},
        {[] {
             messages().askstring("Can't find ID column -- which is it? (enter variable label)");
         },
         "Question"},
        {[] { messages().box(boxkind::error, "x", boxbuttons::ok); }, "Error"},
    };
    for (const promptrow& row : rows) {
        QString title;
        for (const tclipped& c : promptclipped(row.open, title)) ADD_FAILURE() << c;
        EXPECT_EQ(title.toStdString(), row.title);
    }
    forms->mainform->close();
}

}  // namespace
}  // namespace gravlin
