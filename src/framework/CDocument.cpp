/*
 * Keeps the list of views and each view's pointer back to its document in step, and tells views
 * and a listener of changes.
 */
#include "framework/CDocument.h"

#include <algorithm>
#include <filesystem>

#include "framework/CView.h"

CDocument::~CDocument() {
  // Otherwise a view that outlives the document would call RemoveView on a destroyed object from
  // its own destructor.
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view) {
  if (view == nullptr || view->m_pDocument == this) return;
  // A view belongs to one document at a time, so the old one lets go first.
  if (view->m_pDocument != nullptr) view->m_pDocument->RemoveView(view);
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  const auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, long hint, void* hintObject) {
  // A view's update may attach or detach views; walk a snapshot.
  const std::vector<CView*> views = m_views;
  for (CView* view : views) {
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
  }
}

void CDocument::SetPathName(const std::string& pathName) {
  m_pathName = pathName;
  m_title = std::filesystem::path(pathName).filename().string();
}

void CDocument::SetModifiedFlag(bool modified) {
  if (modified == m_modified) return;
  // Stored before the call, so a listener that asks IsModified gets the new value.
  m_modified = modified;
  if (m_modifiedListener) m_modifiedListener(modified);
}

bool CDocument::OnNewDocument() {
  m_pathName.clear();
  m_title.clear();
  SetModifiedFlag(false);
  return true;
}
