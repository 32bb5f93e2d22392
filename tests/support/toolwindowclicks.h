// Helpers for the tests that drive the small tool windows: a click on a list entry's check box
// and an activation of a window that waits until it is the active one.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>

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

// Shows window and makes it the active window; fails the test when it never becomes active.
inline void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace gravlin::testing
