/*
 * Helpers shared by the small tool windows: their window kind, and a busy test on the message
 * service's pump depth. A command wrapper and a check-box undo both consult that test. speedbutton
 * makes a named tool button, and showentries syncs a check list with entries, either by setting
 * only the differing checks or by rebuilding every item.
 */
#include "ui/toolwindow.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include "lib/ucommon.h"
#include "network/gv_selectors.h"

#include "platform/qtmessages.h"

namespace gravlin {

void maketoolwindow(QWidget& form) {
    // setWindowFlags replaces all flags, so Tool and stay-on-top are the only ones set.
    form.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
}

bool programbusy() {
    return qtmessageservice().pumpdepth() > 0;
}

void guardedcommand(const std::function<void()>& handler) {
    if (!programbusy()) guarded(handler);
}

bool undocheckifbusy(QListWidgetItem& item) {
    if (!programbusy()) return false;
    // Blocking the list's signals keeps the reverted check from being handled as another user
    // click.
    const QSignalBlocker block(item.listWidget());
    // The click has already flipped the state, so flipping it again restores what applies.
    item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

QToolButton* speedbutton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    return b;
}

namespace {

bool sametexts(const QListWidget& list, const std::vector<tcheckentry>& entries) {
    if (list.count() != static_cast<int>(entries.size())) return false;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text().toStdString() != entries[std::size_t(i)].text) return false;
    }
    return true;
}

Qt::CheckState stateof(const tcheckentry& e) {
    return e.checked ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

void showentries(QListWidget& list, const std::vector<tcheckentry>& entries) {
    const QSignalBlocker block(&list);
    // When the texts match in order, the existing items are kept and keep their selection, and
    // only the differing checks are written.
    if (sametexts(list, entries)) {
        for (int i = 0; i < list.count(); ++i) {
            QListWidgetItem& item = *list.item(i);
            const Qt::CheckState state = stateof(entries[std::size_t(i)]);
            if (item.checkState() != state) item.setCheckState(state);
        }
        return;
    }
    // Updates are off while rebuilding, so the list repaints once instead of once per item.
    list.setUpdatesEnabled(false);
    list.clear();
    for (const tcheckentry& e : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(stateof(e));
        list.addItem(item);
    }
    list.setUpdatesEnabled(true);
}

}  // namespace gravlin
