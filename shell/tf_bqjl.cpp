/*
 * Edits a single rich-text note and keeps it in the database as HTML. formActivate loads the row
 * with the lowest id, the tool row formats the selection or the text typed next, and done() writes
 * the note back when the window closes; there is no save button. Two flags hold this together:
 * m_loading marks changes made by the program, so that they neither format the note nor count as
 * edits, and m_edited tells done() whether there is anything to write. m_id decides between update
 * and insert.
 */
#include "shell/tf_bqjl.h"
#include "platform/ui/widgets.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Starts null and is not set by the constructor.
TF_Bqjl* F_Bqjl = nullptr;

TF_Bqjl::TF_Bqjl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bqjl"));
    setWindowTitle(QStringLiteral("便签记录"));
    auto* tools = new QHBoxLayout;
    comFont = new QFontComboBox(this);
    comFont->setObjectName(QStringLiteral("comFont"));
    tsize = new QSpinBox(this);
    tsize->setObjectName(QStringLiteral("tsize"));
    tsize->setAccessibleName(QStringLiteral("字号"));   // a refused figure names it
    tsize->setRange(6, 72);
    comColor = new QComboBox(this);
    comColor->setObjectName(QStringLiteral("comColor"));
    const QList<QPair<QString, QColor>> colors{
        {QStringLiteral("黑色"), Qt::black},      {QStringLiteral("红色"), Qt::red},
        {QStringLiteral("蓝色"), Qt::blue},       {QStringLiteral("绿色"), QColor(0, 128, 0)},
        {QStringLiteral("黄色"), QColor(192, 160, 0)}, {QStringLiteral("紫色"), QColor(128, 0, 128)},
        {QStringLiteral("灰色"), Qt::gray}};
    for (const auto& [name, color] : colors) {
        QPixmap swatch(12, 12);
        swatch.fill(color);
        // The colour itself travels as the item's data; fontChange reads it from there, so
        // captions can change freely.
        comColor->addItem(QIcon(swatch), name, color);
    }
    auto toggle = [this](const QString& text) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setCheckable(true);
        QFont f = b->font();
        f.setBold(text == QLatin1String("B"));
        f.setItalic(text == QLatin1String("I"));
        f.setUnderline(text == QLatin1String("U"));
        b->setFont(f);
        return b;
    };
    btnB = toggle(QStringLiteral("B"));
    btnI = toggle(QStringLiteral("I"));
    btnU = toggle(QStringLiteral("U"));
    auto* btnTime = new QToolButton(this);
    btnTime->setText(QStringLiteral("时间"));
    btnTime->setToolTip(QStringLiteral("插入当前时间"));
    tword = new QLineEdit(this);
    tword->setObjectName(QStringLiteral("tword"));
    auto* btnFind = new QPushButton(QStringLiteral("查找(F5)"), this);
    tools->addWidget(comFont, 1);
    tools->addWidget(tsize);
    tools->addWidget(comColor);
    tools->addWidget(btnB);
    tools->addWidget(btnI);
    tools->addWidget(btnU);
    tools->addWidget(btnTime);
    tools->addSpacing(12);
    tools->addWidget(tword, 1);
    tools->addWidget(btnFind);
    bqNote = new QTextEdit(this);
    bqNote->setObjectName(QStringLiteral("bqNote"));
    bqNote->setAcceptRichText(true);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(bqNote, 1);
    resize(680, 480);

    // These three signals also fire when the program sets the boxes, as formActivate does;
    // fontChange ignores them while m_loading is set.
    connect(comFont, &QFontComboBox::currentFontChanged, this, [this] { fontChange(); });
    connect(tsize, &QSpinBox::valueChanged, this, [this] { fontChange(); });
    connect(comColor, &QComboBox::currentIndexChanged, this, [this] { fontChange(); });
    connect(btnB, &QToolButton::clicked, this, [this] { btnBoldClick(); });
    connect(btnI, &QToolButton::clicked, this, [this] { btnItalicClick(); });
    connect(btnU, &QToolButton::clicked, this, [this] { btnUnderlineClick(); });
    connect(btnTime, &QToolButton::clicked, this, [this] { btnTimeClick(); });
    connect(btnFind, &QPushButton::clicked, this, [this] { btnFindClick(); });
    ui::setSearchBox(tword, [this] { btnFindClick(); });
    // Qt sends this signal for formatting applied to text as well as for typing, so making a word
    // bold is enough to have the note saved.
    connect(bqNote, &QTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_edited = true;
    });
    bindKey(Qt::Key_F5, [this] { btnFindClick(); });
}

// Loads the note and resets the tools. m_loading is raised first and lowered last, so that
// everything set in between leaves m_edited false; a note that is only looked at is not written
// back.
void TF_Bqjl::formActivate()
{
    m_loading = true;
    m_edited = false;
    m_id = 0;
    QString text;
    openSelectSql(QStringLiteral("select * from jxc_bqjl order by id limit 1"));
    auto& q = DM().QuerySelect;
    if (!q.eof()) {
        m_id = q.fieldByName(QStringLiteral("id")).asInteger();
        text = q.fieldByName(QStringLiteral("bq_txt")).asString();
    }
    q.close();
    // done() stores HTML, but a row may also hold plain text; that is set as it is, so its line
    // breaks survive.
    if (Qt::mightBeRichText(text))
        bqNote->setHtml(text);
    else
        bqNote->setPlainText(text);
    // Set while m_loading is still true, otherwise these defaults would be applied to the note
    // just loaded.
    tsize->setValue(12);
    comFont->setCurrentFont(QFont(QStringLiteral("宋体")));
    comColor->setCurrentIndex(0);
    tword->clear();
    m_loading = false;
}

// Applies family, size and colour together: changing the size from 12 to 14 also gives the
// selection the font and colour shown in the other two boxes.
void TF_Bqjl::fontChange()
{
    if (m_loading)
        return;
    QTextCharFormat f;
    f.setFontFamilies({comFont->currentFont().family()});
    f.setFontPointSize(tsize->value());
    f.setForeground(comColor->currentData().value<QColor>());
    bqNote->mergeCurrentCharFormat(f);
}

void TF_Bqjl::btnBoldClick()
{
    // Only the weight is set in this format, so the merge leaves font, size, colour, italic and
    // underline as they are. Qt flips the button before it sends clicked, so isChecked() is
    // already the new state.
    QTextCharFormat f;
    f.setFontWeight(btnB->isChecked() ? QFont::Bold : QFont::Normal);
    bqNote->mergeCurrentCharFormat(f);
}

void TF_Bqjl::btnItalicClick()
{
    QTextCharFormat f;
    f.setFontItalic(btnI->isChecked());
    bqNote->mergeCurrentCharFormat(f);
}

void TF_Bqjl::btnUnderlineClick()
{
    QTextCharFormat f;
    f.setFontUnderline(btnU->isChecked());
    bqNote->mergeCurrentCharFormat(f);
}

void TF_Bqjl::btnTimeClick()
{
    // Inserting through the cursor replaces the selected text, if there is any.
    bqNote->textCursor().insertText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void TF_Bqjl::btnFindClick()
{
    const QString word = tword->text().trimmed();
    // A blank search word changes nothing, while a word that is not found clears the selection
    // below.
    if (word.isEmpty())
        return;
    // From the second character on, without regard to case; the character found is selected.
    const int at = bqNote->toPlainText().indexOf(word, 1, Qt::CaseInsensitive);
    // textCursor() returns a copy, so every change to it shows only after setTextCursor.
    QTextCursor c = bqNote->textCursor();
    if (at < 0) {
        c.clearSelection();
        bqNote->setTextCursor(c);
        return;
    }
    // The first call moves both ends of the selection, the second only its moving end: a match at
    // 7 selects from 7 to 8.
    c.setPosition(at);
    c.setPosition(at + 1, QTextCursor::KeepAnchor);
    bqNote->setTextCursor(c);
    bqNote->setFocus();
}

// QDialog's accept and reject both end here, so the note is written whichever of them closes the
// window. The write comes before the base call, while the window is still open.
void TF_Bqjl::done(int r)
{
    if (m_edited) {
        run([this] {
            // A note emptied by the user is stored with this placeholder text rather than as an
            // empty one.
            if (bqNote->toPlainText().trimmed().isEmpty())
                bqNote->setPlainText(QStringLiteral("无内容"));
            const QString html = bqNote->toHtml();
            if (m_id > 0)
                execSql(QStringLiteral("update jxc_bqjl set bq_txt=? where id=?"), {{QString(), html}, {QString(), m_id}});
            else
                execSql(QStringLiteral("insert into jxc_bqjl (bq_txt) values (?)"), {{QString(), html}});
        });
        // Keeps a second call from writing the same note again. After an insert m_id is still 0;
        // the next formActivate reads the new row's id.
        m_edited = false;
    }
    ui::BaseForm::done(r);
}
