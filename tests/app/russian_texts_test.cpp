// What the user reads, run under several system locales: the toolkit's own texts of message and
// input boxes are Russian whatever the locale, and the anagram's date panel names months and
// weekdays in the locale's language, or in Russian where the locale names none.
#include "games/anagram/frmAnam.h"
#include "runtime/dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <locale.h>
#include <map>

namespace {

class RussianTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::setDialogs(nullptr);   // the real boxes
        frmAnam::services.today = [] { return QDate(2026, 12, 30); };   // a Wednesday
        anagram = &rt::New<frmAnam>();
        anagram->Show();
    }
    void TearDown() override
    {
        frmAnam::services = {};
        rt::resetForTests();
    }

    // The captions of the buttons of the box that `open` shows, sorted and joined by "|"; the box
    // is then answered.
    static std::string buttonsOf(const std::function<void()>& open)
    {
        QStringList captions;
        QTimer::singleShot(0, [&captions] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
            for (QPushButton* b : buttons)
                captions << b->text();
            buttons.front()->click();
        });
        open();
        captions.sort();
        return captions.join('|').toStdString();
    }

    frmAnam* anagram = nullptr;
};

TEST_F(RussianTexts, TheBoxesButtonsAreRussian)
{
    // Qt's Russian catalogue writes "OK" in Latin letters; the ampersands mark the access keys.
    const struct {
        int style;
        const char* captions;
    } cases[] = {
        {rt::vbOKOnly, "OK"},
        {rt::vbOKCancel, "OK|Отмена"},
        {rt::vbYesNo, "&Да|&Нет"},
        {rt::vbYesNoCancel, "&Да|&Нет|Отмена"},
        {rt::vbAbortRetryIgnore, "Повторить|Прервать|Пропустить"},
        {rt::vbRetryCancel, "Отмена|Повторить"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buttonsOf([&c] { rt::MsgBox("Вопрос", c.style); }), c.captions) << c.style;
    EXPECT_EQ(buttonsOf([] { rt::InputBox("Введите своё имя", "Имя"); }), "OK|Отмена");
}

TEST_F(RussianTexts, TheDatePanelNamesInTheLocalesLanguageOrInRussian)
{
    struct Names {
        std::string month, weekday;
    };
    const std::map<QString, Names> bySystemLocale{
        {"C", {"декабрь", "среда"}}, {"ru_RU", {"декабрь", "среда"}}, {"en_US", {"December", "Wednesday"}}};
    const QString system = QLocale::system().name();
    const auto expected = bySystemLocale.find(system);
    if (expected == bySystemLocale.end())
        GTEST_SKIP() << "no names known for the locale " << system.toStdString();
    if (system == "ru_RU") {   // the set-up has installed it, so the C library runs in it too
        const locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(0));
        EXPECT_NE(russian, locale_t(0));
        if (russian)
            freelocale(russian);
    }
    EXPECT_EQ(anagram->Label6->caption(), "30");
    EXPECT_EQ(anagram->Label7->caption().toStdString(), expected->second.month);
    EXPECT_EQ(anagram->Label8->caption(), "2026");
    EXPECT_EQ(anagram->Label9->caption().toStdString(), expected->second.weekday);
}

}  // namespace
