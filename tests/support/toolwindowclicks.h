// Helpers for the tests that drive the small tool windows: a click on a list entry's check box,
// an activation of a window that waits until it is the active one, and a fixture that draws on
// a recording picture under a recording host.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"

namespace gravlin::testing {

// Clicks the check box of entry row as a user does, where the style draws it.
inline void clickcheck(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    ASSERT_NE(item, nullptr);
    list.scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    const QRect box =
        list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// The check states of list's entries, '1' for checked and '0' for not, in list order.
inline std::string checkstates(const QListWidget& list) {
    std::string out;
    for (int i = 0; i < list.count(); ++i) out += list.item(i)->checkState() == Qt::Checked ? '1' : '0';
    return out;
}

// Shows window and makes it the active window; fails the test when it never becomes active.
inline void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The network draws on a 400 x 300 recording picture, a recording host answers, and another
// window of the program is there to activate a dialog from.
class tooldialogtest : public ::testing::Test {
protected:
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    void TearDown() override { resetprogramstate(); }

    // dialog activated coming from the other window.
    void activatefromother(QWidget& dialog) {
        activate(other);
        activate(dialog);
    }

    trecordpicture picture{400, 300};
    recordinghost host;
    tscopedhost installed{host};
    QWidget other;
};

}  // namespace gravlin::testing
