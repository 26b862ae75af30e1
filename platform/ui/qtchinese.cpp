#include "platform/ui/qtchinese.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace ui {

namespace {
// Words Qt's Chinese catalogue lacks: the file dialog's type column names folders
// through a context the catalogue has no entries for.
class MissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char* en;
            const char* zh;
        } words[] = {{"Folder", "文件夹"}, {"Drive", "驱动器"}, {"File", "文件"}, {"Shortcut", "快捷方式"},
                     {"Alias", "替身"},    {"Unknown", "未知"}};
        for (const auto& w : words)
            if (qstrcmp(source, w.en) == 0)
                return QString::fromUtf8(w.zh);
        return QString();
    }
};

// Where there is no desktop Qt falls back to the hicolor theme, which holds no icons
// for the file dialog's toolbar; an installed theme that has them is taken instead.
void useIconThemeWithDialogIcons()
{
    const QString probe = QStringLiteral("go-previous");
    if (QIcon::hasThemeIcon(probe))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QDir(icons).exists())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    const QString before = QIcon::themeName();
    for (const QString& theme : {QStringLiteral("Adwaita"), QStringLiteral("breeze")}) {
        QIcon::setThemeName(theme);
        if (QIcon::hasThemeIcon(probe))
            return;
    }
    QIcon::setThemeName(before);
}

// The file dialog's model with its size and date columns written in the default locale.
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex src = mapToSource(index);
            if (index.column() == 1 && !files->isDir(src))
                return QLocale().formattedDataSize(files->size(src));
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(src), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};
} // namespace

bool useChineseForQt()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    useIconThemeWithDialogIcons();
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // "qt_zh_CN" gathers the catalogues of every Qt module (qtbase_zh_CN ...).
    if (!t->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    QCoreApplication::installTranslator(new MissingQtWords(QCoreApplication::instance()));
    translator = t;
    return true;
}

void useChineseFileColumns(QFileDialog& dialog)
{
    dialog.setProxyModel(new LocaleFileColumns(&dialog));
}

} // namespace ui
