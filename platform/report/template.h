#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace report {

// A template file that cannot be read: missing, not a report, or broken.
class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& msg) : std::runtime_error(msg.toStdString()), m_msg(msg) {}
    const QString& message() const { return m_msg; }

private:
    QString m_msg;
};

// Objects placed on a band. Positions and sizes are millimetres from the band's
// top-left corner; texts hold [expressions].
struct ReportObject {
    enum Kind { Text, Line, Frame, Picture, Barcode };
    Kind kind = Text;
    QString name;
    double x = 0, y = 0, w = 20, h = 5;
    QString text;            // Text: the content; Barcode: the data; Picture: the file
    QString fontFamily;      // empty: the report's default
    double fontSize = 9;     // points
    bool bold = false;
    bool italic = false;
    QString align = QStringLiteral("left");   // left, center, right
    bool wrap = false;
    bool border = false;     // a frame around a text
    QString format;          // "0.00", "#,##0.00", "0", "date:yyyy-MM-dd"
    bool hideZero = false;
    double lineWidth = 0.2;  // mm, lines and frames
    QString barcodeType = QStringLiteral("code128");  // code128, code39, ean13, qr
    bool showText = true;    // barcode caption

    static QString kindName(Kind k);
    static bool kindFromName(const QString& s, Kind& k);
};

struct Band {
    enum Type { ReportTitle, PageHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };
    Type type = MasterData;
    double height = 6;       // mm
    QString dataSet;         // MasterData: the bound data set's name
    QString condition;       // GroupHeader: the expression whose change starts a group
    // MasterData: rows laid side by side, this many across (labels, price tags), filling
    // a line of columns before the next; a column is columnWidth wide (0: the body's
    // width shared out) with columnGap between columns.
    int columns = 1;
    double columnWidth = 0;  // mm
    double columnGap = 0;    // mm
    QList<ReportObject> objects;

    static QString typeName(Type t);
    static bool typeFromName(const QString& s, Type& t);
};

struct Variable {
    QString name;
    QString value;
};

// One page layout and the bands laid out on it in order.
struct PageDef {
    double width = 210, height = 297;       // mm
    double left = 10, top = 10, right = 10, bottom = 10;
    QList<Band> bands;
};

struct Template {
    QString title;
    QString fontFamily = QStringLiteral("WenQuanYi Micro Hei");
    QList<Variable> variables;   // defaults the template carries
    QList<PageDef> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    // The data set names the bands are bound to.
    QStringList dataSetNames() const;
};

// Reading and writing the template file format (XML). Reading throws
// TemplateError with a message naming the fault and where it is.
Template parseTemplate(const QByteArray& xml);
Template loadTemplate(const QString& path);
QByteArray serializeTemplate(const Template& t);
void saveTemplate(const Template& t, const QString& path);   // throws TemplateError when it cannot write

} // namespace report
