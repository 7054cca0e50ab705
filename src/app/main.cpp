#include <QApplication>
#include <QMainWindow>

// A placeholder window until the application shell is built.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("無題 - Nimlo Draw 0.1"));
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
