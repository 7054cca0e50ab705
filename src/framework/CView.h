#pragma once

#include "framework/CCmdTarget.h"

class CDocument;

// What a document knows of a view. Widgets that show a document implement it.
class CView : public CCmdTarget {
 public:
  ~CView() override;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  CDocument* GetDocument() const { return m_pDocument; }

  // Called once a document is attached and ready; by default an update with hint 0.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, long hint, void* hintObject) = 0;

 protected:
  CView() = default;

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};
