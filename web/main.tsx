import "./app/styles.css";
import { bootPage } from "./app/boot";
import { AppShell } from "./workspace/AppShell";

// "#showcase" shows the dialog and control showcase instead of the application.
if (window.location.hash === "#showcase") {
  void import("./showcase/Showcase").then(({ mountShowcase }) => mountShowcase(document.getElementById("root")));
} else if (window.location.hash === "#entities") {
  // "#entities" shows the entity dialogs over a sample document.
  void import("./assets/EntitiesShowcase").then(({ mountEntitiesShowcase }) => mountEntitiesShowcase(document.getElementById("root")));
} else {
  void bootPage(document.getElementById("root"), { root: AppShell });
}
