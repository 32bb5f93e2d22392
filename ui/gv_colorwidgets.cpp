/*
 * Provides three colour widgets: a framed, clickable colour block; a scroll area that stacks
 * swatch-and-label rows whose swatches, and optionally labels, open the colour chooser; and a list
 * holding a Default entry plus twenty named colours, each item storing its colour and showing a
 * small boxed icon. The panel keeps three parallel vectors indexed by row: swatches, labels and
 * label colours. Every chooser result is checked against its row still being there before it is
 * written.
 */
#include "ui/gv_colorwidgets.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <optional>

#include "ui/colorchooser.h"

namespace gravlin {

namespace {

constexpr int swatchleft = 1;
constexpr int swatchwidth = 25;
constexpr int swatchheight = 22;
// Row k's swatch top is 1 + 23k and its label top is 6 + 23k, so row 2 sits at 47 and 52. A
// 22-pixel swatch on a 23-pixel step leaves a one-pixel gap.
constexpr int rowstep = 23;
constexpr int labelleft = 31;
constexpr int labeltop = 6;
constexpr int labelwidth = 100;

void setrolecolor(QWidget* w, QPalette::ColorRole role, TColor c) {
    QPalette p = w->palette();
    p.setColor(role, toqcolor(c));
    w->setPalette(p);
}

// The widget is hidden and disconnected at once so a dropped row neither shows nor fires; deletion
// waits for the event loop.
void dropwidget(QWidget* w) {
    w->hide();
    w->disconnect();
    w->deleteLater();
}

template <typename T>
int32_t positionof(const std::vector<T*>& widgets, const QObject* w) {
    for (size_t r = 0; r < widgets.size(); ++r) {
        if (widgets[r] == w) return static_cast<int32_t>(r);
    }
    return -1;
}

}  // namespace

// ---- tswatch ----

tswatch::tswatch(TColor c, QWidget* parent) : QFrame(parent), color_(c) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without auto-fill the Window palette colour set in setcolor would not be painted as the
    // background.
    setAutoFillBackground(true);
    setcolor(c);
}

void tswatch::setcolor(TColor c) {
    color_ = c;
    setrolecolor(this, QPalette::Window, c);
    update();
}

void tswatch::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Only a release inside the swatch emits clicked, so pressing and then dragging off cancels
    // the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// ---- tswatchpanel ----

tswatchpanel::tswatchpanel(QWidget* parent) : QScrollArea(parent), area_(new QWidget) {
    // The scrolled area is as wide as a label's right edge, 31 + 100 = 131, and 1 high while
    // empty.
    area_->resize(labelleft + labelwidth, 1);
    setWidget(area_);
}

void tswatchpanel::clear() {
    // A click's chooser may clear the rows from inside the clicked swatch's own event handler,
    // so the widgets go once control is back in the event loop.
    for (QWidget* w : swatches_) dropwidget(w);
    for (QWidget* w : labels_) dropwidget(w);
    swatches_.clear();
    labels_.clear();
    labelcolors_.clear();
    area_->resize(labelleft + labelwidth, 1);
}

int32_t tswatchpanel::addrow(TColor c, const std::string& text, const std::string& caption) {
    const int32_t k = count();
    // For example, k = 3 gives a top of 1 + 69 = 70.
    const int top = 1 + rowstep * k;
    auto* s = new tswatch(c, area_);
    s->setGeometry(swatchleft, top, swatchwidth, swatchheight);
    if (!caption.empty()) {
        auto* shown = new QLabel(QString::fromStdString(caption), s);
        shown->setGeometry(s->contentsRect());
        shown->setAlignment(Qt::AlignCenter);
        // The caption lets mouse events pass through, so clicking on the text still clicks the
        // swatch.
        shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* l = new QLabel(QString::fromStdString(text), area_);
    l->setGeometry(labelleft, labeltop + rowstep * k, labelwidth, swatchheight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->installEventFilter(this);
    swatches_.push_back(s);
    labels_.push_back(l);
    // Each label colour starts as clWindowText until it is chosen.
    labelcolors_.push_back(clWindowText);
    connect(s, &tswatch::clicked, this, [this, s] {
        // The row is looked up at click time rather than captured, and a swatch that is no longer
        // listed is ignored.
        const int32_t r = positionof(swatches_, s);
        if (r >= 0) chooseswatch(r);
    });
    // The height grows to the bottom of the newest row: 6 + 23k + 22, which is 28 for the first
    // row.
    area_->resize(labelleft + labelwidth, labeltop + rowstep * k + swatchheight);
    s->show();
    l->show();
    return k;
}

bool tswatchpanel::eventFilter(QObject* watched, QEvent* event) {
    if (labelsclickable_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int32_t r = positionof(labels_, watched);
        if (r >= 0) {
            chooselabel(r);
            // Returning true consumes the release once a listed label is handled.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// The chooser runs its own event loop, in which the rows may be rebuilt: a colour chosen for a
// row that is gone by then is dropped.
void tswatchpanel::chooseswatch(int32_t k) {
    const QPointer<tswatch> clicked = swatch(k);
    const std::optional<TColor> c = chooser().choose(color(k), this);
    // The QPointer turns null if the swatch was deleted while the chooser ran, and the position
    // check rejects a row that was dropped but not yet deleted.
    if (!c || clicked.isNull() || positionof(swatches_, clicked.data()) != k) return;
    setcolor(k, *c);
    emit colorchanged(k, *c);
}

void tswatchpanel::chooselabel(int32_t k) {
    const QPointer<QLabel> clicked = label(k);
    const std::optional<TColor> c = chooser().choose(labelcolor(k), this);
    // The same guard for labels: a colour chosen for a row that has since gone is discarded.
    if (!c || clicked.isNull() || positionof(labels_, clicked.data()) != k) return;
    setlabelcolor(k, *c);
    emit labelcolorchanged(k, *c);
}

void tswatchpanel::setlabelcolor(int32_t k, TColor c) {
    // k must be an existing row; the stored colour and the label's palette are kept equal.
    labelcolors_[static_cast<size_t>(k)] = c;
    setrolecolor(label(k), QPalette::WindowText, c);
}

// ---- tcolorlist ----

namespace {

struct namedcolor {
    const char* name;
    TColor color;
};

// Rows 1 to 20 of the list follow this order, after Default at row 0.
constexpr std::array<namedcolor, 20> listcolors{{
    {"Black", clBlack},     {"Maroon", clMaroon},         {"Green", clGreen},
    {"Olive", clOlive},     {"Navy", clNavy},             {"Purple", clPurple},
    {"Teal", clTeal},       {"Gray", clGray},             {"Silver", clSilver},
    {"Red", clRed},         {"Lime", clLime},             {"Yellow", clYellow},
    {"Blue", clBlue},       {"Fuchsia", clFuchsia},       {"Aqua", clAqua},
    {"White", clWhite},     {"MoneyGreen", clMoneyGreen}, {"SkyBlue", clSkyBlue},
    {"Cream", clCream},     {"MedGray", clMedGray},
}};

QPixmap colorbox(TColor c) {
    QPixmap box(16, 12);
    box.fill(toqcolor(c));
    QPainter painter(&box);
    painter.setPen(Qt::black);
    // The border is drawn to width − 1 and height − 1 so it fits inside the 16 × 12 box.
    painter.drawRect(0, 0, box.width() - 1, box.height() - 1);
    return box;
}

}  // namespace

tcolorlist::tcolorlist(QWidget* parent) : QListWidget(parent) {
    addItem(QStringLiteral("Default"));
    // Default starts black and can be repainted through setdefaultcolor.
    paintentry(0, clBlack);
    for (const namedcolor& n : listcolors) {
        addItem(QString::fromLatin1(n.name));
        paintentry(count() - 1, n.color);
    }
}

void tcolorlist::setdefaultcolor(TColor c) {
    paintentry(0, c);
}

TColor tcolorlist::colorat(int32_t k) const {
    // The colour is read back from the item's UserRole data, where paintentry stored it as an int.
    return item(k)->data(Qt::UserRole).toInt();
}

TColor tcolorlist::selected() const {
    // With no current row, the Default entry at row 0 is returned.
    return colorat(currentRow() < 0 ? 0 : currentRow());
}

void tcolorlist::paintentry(int32_t k, TColor c) {
    item(k)->setData(Qt::UserRole, c);
    item(k)->setIcon(QIcon(colorbox(c)));
}

}  // namespace gravlin
