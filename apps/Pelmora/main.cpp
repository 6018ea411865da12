#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Pelmora"), QStringLiteral("Pelmora"));
    return 0;
}
