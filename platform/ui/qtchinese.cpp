#include "platform/ui/qtchinese.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>

namespace ui {

namespace {
// Words Qt's Chinese catalogue lacks or words differently from what a clerk reads: the
// file dialog's type column names folders through a context the catalogue has no
// entries for, and its size column is "体积" (a volume) there rather than "大小".
class MissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QFileSystemModel") == 0 && qstrcmp(source, "Size") == 0)
            return QStringLiteral("大小");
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

} // namespace

QString fileSizeText(qint64 bytes)
{
    // Qt writes kilobytes "kB"; the clerk's programs write "KB", as MB and GB.
    QString s = QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    if (s.endsWith(QLatin1String(" kB")))
        s[s.size() - 2] = QLatin1Char('K');
    return s;
}

namespace {
// The file dialog's model with its size and date columns written in the default locale;
// sizes in the units a clerk knows ("1.55 MB", not "1.55 MiB").
class LocaleFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex src = mapToSource(index);
            if (index.column() == 1 && !files->isDir(src))
                return fileSizeText(files->size(src));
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

void fitFileDialog(QFileDialog& dialog)
{
    // Skins pad every tool button for a caption; the toolbar's buttons hold only an
    // icon, which such padding squeezed to nothing.
    dialog.setStyleSheet(QStringLiteral("QToolButton { padding: 1px; }"));
    // Room for the places and for the four columns side by side.
    const QSize room(760, 480);
    if (dialog.width() < room.width() || dialog.height() < room.height())
        dialog.resize(dialog.size().expandedTo(room));
    if (auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        // the places' names whole ("计算机", not "计…")
        auto fit = [side] {
            const int need = side->sizeHintForColumn(0) + 2 * side->frameWidth() + 8;
            if (need > side->minimumWidth())
                side->setMinimumWidth(qMin(need, 240));
        };
        fit();
        QObject::connect(side->model(), &QAbstractItemModel::rowsInserted, side, fit);
    }
    // The size, type and date columns take the width of what they show once a folder
    // is read ("SQLite3 数据库", not "SQ…据库"); the name column keeps its own.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (view && files) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
            const QAbstractItemView* cells = view;   // the tree view hides the measure it inherits
            for (int c : {1, 2, 3})
                view->header()->resizeSection(c, qMax(view->header()->sectionSize(c), cells->sizeHintForColumn(c)));
        });
    }
}

} // namespace ui
