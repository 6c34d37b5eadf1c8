import "./app/styles.css";
import { bootPage } from "./app/boot";
import { runtimeCapabilities } from "./app/runtime";
import { AppShell, preloadOpenDocumentLayout } from "./workspace/AppShell";

// "#showcase" shows the dialog and control showcase instead of the application.
if (window.location.hash === "#showcase") {
  void import("./showcase/Showcase").then(({ mountShowcase }) => mountShowcase(document.getElementById("root")));
} else if (window.location.hash === "#entities") {
  // "#entities" shows the entity dialogs over a sample document.
  void import("./assets/EntitiesShowcase").then(({ mountEntitiesShowcase }) => mountEntitiesShowcase(document.getElementById("root")));
} else if (runtimeCapabilities.startsWithBundledDocument) {
  // A profile that starts with its demonstration document draws the ribbon and the navigation in its first frame.
  void preloadOpenDocumentLayout()
    .catch(() => undefined)
    .then(() => bootPage(document.getElementById("root"), { root: AppShell }));
} else {
  void bootPage(document.getElementById("root"), { root: AppShell });
}
