/*
 * Replaces modal dialogs with one tagged line per message on the chosen stream, and answers
 * questions without waiting.
 */
#include "shell/UnattendedDialogs.h"

bool TUnattendedDialogs::requested()
{
    // Only the exact value 1 switches unattended mode on; unset or any other value leaves it off.
    return qEnvironmentVariable("PELMORA_UNATTENDED") == QLatin1String("1");
}

void TUnattendedDialogs::write(const char* kind, const QString& text)
{
    // One line per message, so that a log reader can match whole texts.
    QString line = text;
    // CR LF pairs are replaced before lone LF, so a Windows line break becomes one \n and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fprintf(FOut, "%s: %s\n", kind, line.toUtf8().constData());
    std::fflush(FOut);
}

void TUnattendedDialogs::error(QWidget*, const QString& text)
{
    write("error", text);
}

void TUnattendedDialogs::information(QWidget*, const QString& text)
{
    write("information", text);
}

void TUnattendedDialogs::warning(QWidget*, const QString& text)
{
    write("warning", text);
}

QMessageBox::StandardButton TUnattendedDialogs::question(QWidget*, const QString& text,
                                                         QMessageBox::StandardButtons buttons)
{
    write("question", text);
    // No when the caller offered it, otherwise Cancel, even if Cancel was not among the buttons.
    return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
}
