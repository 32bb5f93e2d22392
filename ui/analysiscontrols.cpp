/*
 * Builds the widgets that the analysis dialogs share, each created with a parent so that Qt owns
 * it. Combo boxes are refilled with nothing chosen so that their prompt shows. The OK button runs
 * the dialog's work through guarded and reads the global errorcode afterwards to decide whether to
 * close the dialog.
 */
#include "ui/analysiscontrols.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "ui/combofill.h"

namespace gravlin {

// Each item is made user-checkable and explicitly unchecked, so the view draws a check box for it
// from the start.
QListWidget* makechecklist(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

void checkall(QListWidget* list) {
    for (int row = 0; row < list->count(); ++row) list->item(row)->setCheckState(Qt::Checked);
}

// A row outside the list returns false instead of reaching a null item.
bool ischecked(const QListWidget* list, int row) {
    return row >= 0 && row < list->count() && list->item(row)->checkState() == Qt::Checked;
}

// Reads the global graph each time it is called, so the result follows attributes added since the
// dialog was built.
QStringList attributenames() {
    QStringList names;
    for (int32_t a = 0; a < graph.alist.count(); ++a)
        names << QString::fromStdString(graph.alist[a]);
    return names;
}

void refill(QComboBox* combo, const QStringList& items, const QString& prompt) {
    combo->clear();
    combo->addItems(items);
    combo->setPlaceholderText(prompt);
    // addItems on an empty combo chooses the first item; setting -1 afterwards leaves nothing
    // chosen, so the placeholder shows.
    combo->setCurrentIndex(-1);
    showentrieswhole(*combo);
}

QComboBox* labelledcombo(QWidget* parent, QFormLayout* form, const char* name,
                         const char* caption) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    form->addRow(QString::fromUtf8(caption), combo);
    return combo;
}

QLineEdit* alphaedit(QWidget* parent, QFormLayout* form) {
    auto* edit = new QLineEdit(QStringLiteral("0.5"), parent);
    edit->setObjectName("pAlpha");
    edit->setToolTip(QStringLiteral(
        "Alpha is the attenuation factor for distance. If 0.5, then nodes 2 links away are "
        "weighted 0.25 and 3 links away 0.125"));
    form->addRow(QStringLiteral("Alpha:"), edit);
    return edit;
}

QProgressBar* progressbar(QWidget* parent, QBoxLayout* column) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName("ProgressBar1");
    bar->setValue(0);
    column->addWidget(bar);
    return bar;
}

QPushButton* addokbutton(QDialog* dialog, QBoxLayout* column, const char* name,
                         std::function<void()> work) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(name);
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignRight);
    // work is moved into the lambda, so the button keeps its own copy of it.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, work = std::move(work)] {
        // Reset before each run, so that a 2 left over from an earlier refused entry cannot keep
        // the dialog open.
        errorcode = 0;
        guarded(work);
        // A required choice is missing: the user was told, and mends it in the dialog.
        if (errorcode == 2) return;
        // This is also reached after work threw and guarded showed the error, so the dialog still
        // closes in that case.
        dialog->accept();
    });
    return ok;
}

tradiogroup* directiongroup(QWidget* parent, QBoxLayout* column) {
    auto* group = new tradiogroup(
        QStringLiteral("Direction"),
        {QStringLiteral("Directed versions"), QStringLiteral("Undirected versions")}, 1, parent);
    group->setObjectName("pDirection");
    column->addWidget(group);
    return group;
}

tradiogroup* infinitygroup(QWidget* parent, QBoxLayout* column, const QStringList& items) {
    auto* group =
        new tradiogroup(QStringLiteral("Infinite distances (for Closeness)"), items, 0, parent);
    group->setObjectName("pInfinity");
    column->addWidget(group);
    return group;
}

}  // namespace gravlin
