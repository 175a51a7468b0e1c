// The stand-in WordPad: one untitled document in a text area, an Edit menu with Paste, and a
// question on closing. It never saves: the question offers No (close) and Cancel (stay).
//
// Test hook: when it closes and the environment names a file in WORDPAD_DUMP, the document's
// text goes there.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>

namespace {

class WordPad : public QMainWindow {
public:
    WordPad()
    {
        setWindowTitle("Document - WordPad");
        setCentralWidget(&text_);
        QMenu* file = addMenu("&File");
        // Alt+F4 also closes it where no window manager takes that key.
        file->addAction("E&xit", QKeySequence(Qt::AltModifier | Qt::Key_F4), this, &QWidget::close);
        QMenu* edit = addMenu("&Edit");
        edit->addAction("&Paste", QKeySequence::Paste, &text_, &QPlainTextEdit::paste);
        resize(640, 480);
        qApp->installEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!closing_) {
            event->ignore();
            askToSave();
            return;
        }
        if (const QString dump = qEnvironmentVariable("WORDPAD_DUMP"); !dump.isEmpty()) {
            QFile out(dump);
            if (out.open(QIODevice::WriteOnly))
                out.write(text_.toPlainText().toUtf8());
        }
        event->accept();
    }

    // Keys typed while the question is up answer it, also those that reach the document
    // before the question has the focus.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(target);
        if (question_ && event->type() == QEvent::KeyPress && widget && widget->window() == this) {
            QCoreApplication::sendEvent(question_, event);
            return true;
        }
        return false;
    }

private:
    // A menu opens by Alt and its letter, with Shift or without, as Windows menus do.
    QMenu* addMenu(const QString& title)
    {
        QMenu* menu = menuBar()->addMenu(title);
        const QKeyCombination alt = QKeySequence::mnemonic(title)[0];
        auto* shortcut = new QShortcut(QKeyCombination(alt.keyboardModifiers() | Qt::ShiftModifier, alt.key()), this);
        connect(shortcut, &QShortcut::activated, this, [this, menu] { menuBar()->setActiveAction(menu->menuAction()); });
        return menu;
    }

    void askToSave()
    {
        if (question_)
            return;
        question_ = new QMessageBox(QMessageBox::Question, "WordPad", "Do you want to save changes to Document?",
                                    QMessageBox::No | QMessageBox::Cancel, this);
        question_->setDefaultButton(QMessageBox::Cancel);
        // Not modal: a modal question would have Qt drop the keys that reach the document.
        question_->setModal(false);
        question_->setAttribute(Qt::WA_DeleteOnClose);
        connect(question_, &QDialog::finished, this, [this](int answer) {
            if (answer == QMessageBox::No) {
                closing_ = true;
                close();
            }
        });
        question_->show();
    }

    QPlainTextEdit text_;
    QPointer<QMessageBox> question_;
    bool closing_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    WordPad window;
    window.show();
    return app.exec();
}
