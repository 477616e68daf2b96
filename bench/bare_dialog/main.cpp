// The yardstick of the window program's launch: a bare Qt dialog (one label, one button) shown on
// the same display, at the size of the program's main window when given (--size WIDTHxHEIGHT), so
// that the launch's cost can be told as a ratio to what Qt itself needs to start and paint a
// dialog of that size.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Zaverin");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Zaverin", &dialog));
    layout->addWidget(new QPushButton("OK", &dialog));
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf("--size");
    if (at >= 0 && at + 1 < args.size()) {
        const QStringList size = args[at + 1].split('x');
        if (size.size() == 2) dialog.resize(size[0].toInt(), size[1].toInt());
    }
    dialog.show();
    return app.exec();
}
