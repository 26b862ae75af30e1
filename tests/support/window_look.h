#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

class QWidget;
namespace ui { class DataGrid; }

namespace testing_support {

// What a person sees of a window as it stands: the window is shown and laid out
// (and pictured under `picture` when JXC_SCREENSHOT_DIR is set), then its faults are
// given one a line, "" when there are none:
//  - a caption that no visible widget shows: the window title, a label, a button, a
//    group box title, a tab, a column heading or band caption of a list;
//  - a grid of `filled` that is hidden or shows no rows;
//  - the layout faults of layoutFaults (overlapping or cut-off widgets).
// A window that was hidden is hidden again.
std::string lookFaults(QWidget* window, const QString& picture, const QStringList& captions,
                       const QList<const ui::DataGrid*>& filled = {});

// The texts the visible widgets of a window show, as lookFaults reads them.
QStringList visibleTexts(QWidget* window);

} // namespace testing_support

// Expects a window to show what lookFaults checks, printing its faults readably.
#define EXPECT_LOOK(...)                                                        \
    do {                                                                        \
        const std::string lookFaults_ = testing_support::lookFaults(__VA_ARGS__); \
        EXPECT_TRUE(lookFaults_.empty()) << lookFaults_;                        \
    } while (0)
