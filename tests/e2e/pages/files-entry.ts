// The page-side modules the file end-to-end test drives: built into one
// script by the test and loaded into the page served by the bridge host.
export {
  createOwner,
  createPersonalLoan,
  createSavingsAccountAsset,
  createSupport,
  createVoreviDocument,
} from "../../../web/document/factories";
export { normalizeVoreviDocument } from "../../../web/document/normalize";
export * from "../../../web/files";
