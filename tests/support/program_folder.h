#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace testing_support {

// A temporary program folder holding a fresh copy of the prepared data file at
// data/jxc.mdb, with the program pointed at it and the data module connected.
class ProgramFolder {
public:
    explicit ProgramFolder(bool connect = true);
    ~ProgramFolder();
    QString path() const { return m_dir.path() + QStringLiteral("/"); }
    QString dataFile() const { return path() + QStringLiteral("data/jxc.mdb"); }
    // Copies a folder or file of the built program (report/, skinfiles/ ...) in.
    void copyFromProgram(const QString& relative);

private:
    QTemporaryDir m_dir;
};

// Test base: a fresh program folder per test; windows and hooks reset afterwards.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<ProgramFolder> folder;
};

// The built program folder and the prepared data file.
QString programDir();
QString preparedDataFile();

} // namespace testing_support

namespace testing_support {
// Saves a picture of a window when JXC_SCREENSHOT_DIR is set (for a person to look at).
void saveScreenshot(QWidget* w, const QString& name);
// Beside it, when JXC_SCREENSHOT_DIR is set, the window's widget tree as text
// (<name>.tree.txt): every child's class, name, place, visibility and what it shows,
// so two builds of the same window can be compared line by line.
void saveWidgetTree(QWidget* w, const QString& name);
}
