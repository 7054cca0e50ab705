#pragma once

#include "model/CNimloStudioDoc.h"

// One edit of the document's paths for as long as the scope lives: opened
// at construction and closed however the scope ends, so that an early
// return can never leave an edit open.
class CEditScope {
 public:
  explicit CEditScope(CNimloStudioDoc& doc) : m_doc(doc) { m_doc.BeginEdit(); }
  ~CEditScope() { m_doc.EndEdit(); }
  CEditScope(const CEditScope&) = delete;
  CEditScope& operator=(const CEditScope&) = delete;

 private:
  CNimloStudioDoc& m_doc;
};
