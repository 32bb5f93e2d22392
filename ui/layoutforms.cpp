/*
 * The shared base and widget builders of the layout dialogs. layoutbusy reads the message
 * service's pump depth, and runhandler checks it before every dialog handler and turns a thrown
 * std::exception into the error box. tlayoutdialog routes window activation through an activation
 * watch and defers paint handling to a zero-delay timer, one pending at a time, both through
 * runhandler. Escape during a layout sets stoprequested instead of closing the dialog. The builder
 * functions create named buttons, captioned combos and arrow tool buttons inside a given layout.
 */
#include "ui/layoutforms.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "lib/ucommon.h"
#include "lib/ustringlist.h"
#include "network/gv_data.h"
#include "platform/qtmessages.h"
#include "ui/combofill.h"
#include "ui/formevents.h"

namespace gravlin {

bool layoutbusy() {
    // A depth above zero means some caller is pumping events from inside a running operation, so a
    // handler reached now would run inside that operation.
    return qtmessageservice().pumpdepth() > 0;
}

void runhandler(const std::function<void()>& handler) {
    if (layoutbusy()) return;
    try {
        handler();
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
}

tlayoutdialog::tlayoutdialog(QWidget* parent) : QDialog(parent) {
    new tactivationwatch(this, [this] { runhandler([this] { FormActivate(); }); });
}

bool tlayoutdialog::event(QEvent* e) {
    // paintqueued_ collapses a burst of paint events into one queued FormPaint. It is cleared
    // before the handler runs, so a paint the handler itself causes can queue another.
    if (e->type() == QEvent::Paint && !paintqueued_) {
        paintqueued_ = true;
        QTimer::singleShot(0, this, [this] {
            paintqueued_ = false;
            runhandler([this] { FormPaint(); });
        });
    }
    return QDialog::event(e);
}

void tlayoutdialog::keyPressEvent(QKeyEvent* e) {
    // Escape reaches QDialog, which closes the dialog, only when no layout runs.
    if (e->key() == Qt::Key_Escape && layoutbusy()) {
        stoprequested = true;
        return;
    }
    QDialog::keyPressEvent(e);
}

std::pair<QPushButton*, QPushButton*> buttonrow(QWidget* parent, QBoxLayout& column,
                                                const char* first, const char* second,
                                                const char* firstname, const char* secondname) {
    auto* row = new QHBoxLayout;
    auto* a = new QPushButton(QString::fromUtf8(first), parent);
    a->setObjectName(firstname);
    // a is the default button, answering Enter; b has auto-default off, so focusing b does not
    // move Enter to it.
    a->setDefault(true);
    auto* b = new QPushButton(QString::fromUtf8(second), parent);
    b->setObjectName(secondname);
    b->setAutoDefault(false);
    row->addStretch();
    row->addWidget(a);
    row->addWidget(b);
    column.addLayout(row);
    return {a, b};
}

QComboBox* captionedcombo(QWidget* parent, QBoxLayout& column, const char* caption,
                          const char* name) {
    column.addWidget(new QLabel(QString::fromUtf8(caption), parent));
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    column.addWidget(combo);
    return combo;
}

void fillcombo(QComboBox& combo, const tstringlist& names, const char* placeholder) {
    std::vector<std::string> items;
    // Copies the names into a vector so that the vector overload does the filling.
    for (int32_t i = 0; i < names.count(); ++i) items.push_back(names[i]);
    fillcombo(combo, items, placeholder);
}

std::pair<QToolButton*, QToolButton*> arrowpair(QWidget* parent, const char* name,
                                                bool horizontal) {
    const QString base = QString::fromUtf8(name);
    auto make = [&](Qt::ArrowType arrow, const char* side) {
        auto* b = new QToolButton(parent);
        b->setArrowType(arrow);
        b->setObjectName(base + QString::fromUtf8(side));
        b->setAutoRepeat(false);
        return b;
    };
    if (horizontal) return {make(Qt::LeftArrow, "Left"), make(Qt::RightArrow, "Right")};
    return {make(Qt::UpArrow, "Up"), make(Qt::DownArrow, "Down")};
}

}  // namespace gravlin
