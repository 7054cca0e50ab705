#include <QTest>
class TestSvgReader : public QObject { Q_OBJECT };
QTEST_MAIN(TestSvgReader)
#include "TestSvgReader.moc"
