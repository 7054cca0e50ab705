/*
 * Passes each step of writing an export file to CSafeFile, converting names between QString and
 * the file system's encoding and keeping the error text of a step that fails.
 */
#include "export/CExportTarget.h"

#include <QFile>

#include <string_view>

namespace {

std::filesystem::path Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Decoded(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace

CExportTarget::CExportTarget(const QString& finalPath) : m_file(Native(finalPath)) {}

// Success leaves m_error as it was, so the text means something only after a failure.
bool CExportTarget::Succeeded(const FileResult& result) {
  if (result.Ok()) return true;
  m_error = QString::fromStdString(result.osError.message());
  return false;
}

bool CExportTarget::Create() { return Succeeded(m_file.Create()); }

bool CExportTarget::Write(const QByteArray& data) {
  // The size is passed along, so zero bytes inside the data do not end it early.
  return Succeeded(m_file.Write(CSafeFile::BytesWriter(std::string_view(data.constData(), data.size()))));
}

bool CExportTarget::Commit() { return Succeeded(m_file.Commit()); }

QString CExportTarget::TemporaryPath() const { return Decoded(m_file.TemporaryPath()); }

QString CExportTarget::FinalPath() const { return Decoded(m_file.TargetPath()); }
